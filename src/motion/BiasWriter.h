#pragma once

#include "motion/BiasStore.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace motion {

// Writes learned biases on a thread of its own: a save syncs the file to disk (milliseconds),
// and the engine asks for one exactly when the user starts moving, on the sample path.
// Several saves of one file before the writer gets to it keep only the newest.
class BiasWriter {
  public:
    // The process's writer, started on first use and never stopped (a save still waiting when
    // the process ends is lost; the previous file stays whole).
    static BiasWriter& shared();

    void post(const BiasStore& store, const BiasStore::Entry& entry);
    // Returns once everything posted before the call is written (or has failed).
    void flush();

    BiasWriter(const BiasWriter&) = delete;
    BiasWriter& operator=(const BiasWriter&) = delete;

  private:
    BiasWriter();
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::map<std::string, std::pair<BiasStore, BiasStore::Entry>> pending_;
    bool writing_ = false;
    std::thread thread_;
};

} // namespace motion

#pragma once

#include "motion/Vector3.h"

#include <cstdint>
#include <optional>
#include <string>

namespace motion {

// The gyroscope bias learned for one remote, kept between runs in the engine's data folder
// (the environment variable FME_DCD_PATH), one small text file per identity byte:
//   "zodivozuz-bias-<identity>.txt" holding "bias <x> <y> <z> <weight>".
// Without the variable nothing is read or written.
class BiasStore {
  public:
    struct Entry {
        Vec3 bias;
        float weight;
    };

    explicit BiasStore(uint8_t identity);

    std::optional<Entry> load() const;
    // Writes through a temporary file and a rename, so a crash leaves the old or the new file.
    bool save(const Entry& entry) const;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

} // namespace motion

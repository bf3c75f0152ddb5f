#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Replaces a file's contents so that a crash at any moment leaves either the old or the new
// complete file: the bytes go to a temporary file in the same folder, are flushed to disk, and the
// temporary file is renamed over the target. The temporary file is hidden and ends in the target's
// extension, so a crash leftover never looks like a user's picture. A target that is a symbolic
// link stays one: the file it leads to is replaced, the same way, in that file's folder.
class SLAtomicFileWriter {
  public:
    // The points between the steps of a write, in order.
    enum class Step { TemporaryCreated, DataWritten, DataSynced, Renamed };
    // Called at each step; tests use it to stop a write part way.
    using StepObserver = std::function<void(Step)>;

    explicit SLAtomicFileWriter(StepObserver observer = {}) : observer_(std::move(observer)) {}

    // True when the target now holds the data; on failure the target is untouched and *error says
    // why.
    bool write(const QString& path, const QByteArray& data, QString* error = nullptr) const;

  private:
    void reach(Step step) const;
    StepObserver observer_;
};

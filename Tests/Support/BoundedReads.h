#pragma once

// For the tests of what reads a file whole: a file that tells no size, and a limit that costs little to reach.

#include "Support/ChangedSettings.h"

#include <QString>

#include <thread>

namespace Quillax::Test {

/// Lowers the setting MaxZipEntrySize, which bounds every whole read, while it lives.
class TReadLimitForTest : public TChangedSettings {
public:
    explicit TReadLimitForTest(qint64 limit)
        : TChangedSettings([limit](TSettings& settings) { settings.MaxZipEntrySize = limit; })
    {}
};

/// A FIFO that, once a reader has opened it, is given `size` bytes and then closed: a file that tells no size. The
/// bytes fit into the pipe at once, so the writer never waits for the reader to take them, and a reader that stops
/// early does not hurt it.
class TFedPipe {
public:
    TFedPipe(const QString& path, qsizetype size);
    TFedPipe(const TFedPipe&) = delete;
    TFedPipe& operator=(const TFedPipe&) = delete;
    /// Releases the writer where no reader came.
    ~TFedPipe();

    const QString& Path() const { return FPath; }

private:
    QString FPath;
    std::jthread FWriter;
};

} // namespace Quillax::Test

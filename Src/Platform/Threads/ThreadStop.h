#pragma once

#include <functional>

namespace Quillax {

class TEvent;

/// Names, for the length of a scope, the stop of the work that this thread does, for the waits of the platform that no
/// caller hands a stop: the read of a FIFO whose writer has not come, the wait for another process's lock on a file.
/// The event is asked for only when such a wait begins, so that work which never waits makes none.
class TThreadStop {
public:
    using TSource = std::function<const TEvent*()>;

    explicit TThreadStop(TSource source);
    TThreadStop(const TThreadStop&) = delete;
    TThreadStop& operator=(const TThreadStop&) = delete;
    ~TThreadStop();

    /// Null where no scope names one.
    static const TEvent* Current();

private:
    TSource FSource;
    const TThreadStop* FOuter;
};

} // namespace Quillax

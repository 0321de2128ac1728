#pragma once

#include "Platform/Threads/Thread.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Quillax {

/// A few threads for work that a caller wants done before it needs the result: reading folders ahead of a walk,
/// copying several files at once. Tasks must not wait for one another.
class TWorkPool {
public:
    /// One for the whole process, started on first use, with a thread for each of up to four processors; a forked
    /// child gets one of its own.
    static TWorkPool& Shared();

    explicit TWorkPool(int threads);
    TWorkPool(const TWorkPool&) = delete;
    /// Runs what was posted, then joins.
    ~TWorkPool();

    int Threads() const { return int(FThreads.size()); }
    void Post(std::function<void()> task);

private:
    void Serve();

    std::mutex FMutex;
    std::condition_variable FPosted;
    std::deque<std::function<void()>> FTasks;
    bool FClosing = false;
    int FIdle = 0;
    std::vector<TThread> FThreads;
};

/// Work handed to a pool whose result the caller takes when it needs it. Whoever comes first does the work: a thread
/// of the pool, or the caller itself when no thread has got to it yet, so that nobody waits behind a queue.
template <class T>
class TAhead {
public:
    TAhead(TWorkPool& pool, std::function<T()> work) : FState(std::make_shared<TState>())
    {
        FState->Work = std::move(work);
        pool.Post([state = FState] { state->RunIfUnclaimed(); });
    }
    TAhead(TAhead&&) noexcept = default;
    TAhead& operator=(TAhead&&) = delete;
    /// Waits for a thread that is at it, whose work may use what the caller holds; work not begun is dropped. Either
    /// way what it made or would have used is let go here, not by the pool's thread, which may hold the state a moment
    /// longer: a folder read ahead is closed by the time the walk that stopped is over.
    ~TAhead()
    {
        if (!FState)
            return;
        if (FState->Claim())
            FState->Work = nullptr;
        else
            FState->AwaitResult();
        FState->Result.reset();
    }

    /// Once only. Raises what the work raised.
    T Take()
    {
        const std::shared_ptr<TState> state = std::exchange(FState, nullptr);
        if (state->Claim())
            return std::exchange(state->Work, nullptr)();
        state->AwaitResult();
        if (state->Failure)
            std::rethrow_exception(state->Failure);
        return std::move(*state->Result);
    }

private:
    struct TState {
        /// True for the one that may do the work.
        bool Claim()
        {
            const std::lock_guard lock(Mutex);
            return !std::exchange(Claimed, true);
        }

        void RunIfUnclaimed()
        {
            if (!Claim())
                return;
            std::optional<T> result;
            std::exception_ptr failure;
            try {
                result.emplace(std::exchange(Work, nullptr)());
            } catch (...) {
                failure = std::current_exception();
            }
            const std::lock_guard lock(Mutex);
            Result = std::move(result);
            Failure = failure;
            Done = true;
            Finished.notify_all();
        }

        void AwaitResult()
        {
            std::unique_lock lock(Mutex);
            Finished.wait(lock, [this] { return Done; });
        }

        std::mutex Mutex;
        std::condition_variable Finished;
        bool Claimed = false;
        bool Done = false;
        std::function<T()> Work;
        std::optional<T> Result;
        std::exception_ptr Failure;
    };

    std::shared_ptr<TState> FState;
};

/// Lets go of `held` on the pool, by default the shared one: what holds many small blocks takes a while to free, which
/// the caller need not wait for.
template <class T>
void LetGoOnPool(TWorkPool& pool, T held)
{
    pool.Post([held = std::make_shared<T>(std::move(held))]() mutable { held.reset(); });
}
template <class T>
void LetGoOnPool(T held)
{
    LetGoOnPool(TWorkPool::Shared(), std::move(held));
}

/// Does `work(0)` to `work(count - 1)` at once, the first here and the others on the pool, and returns when all are
/// done. Raises what one of them raised, once all are over, for each may use what the caller holds.
void WorkAtOnce(std::size_t count, const std::function<void(std::size_t part)>& work);

} // namespace Quillax

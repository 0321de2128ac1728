#pragma once

namespace Quillax {

/// The gate that bounds the messages queued in all dispatchers together. It closes at 100 and opens again at 50.
class TMessagingControl {
public:
    static constexpr int ClosingDepth = 100;
    static constexpr int OpeningDepth = 50;

    static void IncrementGlobalQueueDepth();
    static void DecrementGlobalQueueDepth(int count = 1);
    static int GetGlobalQueueDepth();

    /// Waits while the gate is closed; after ten minutes opens it for everybody. The threads that empty the queues,
    /// which are the main thread and those of the dispatchers, never wait.
    static void PushbackIfNeeded();
    static void ExemptCurrentThread();
};

} // namespace Quillax

#include "Core/Process/Reaper.h"

#include "Platform/Threads/Thread.h"
#include "Platform/Threads/Wait.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Quillax {
namespace {

struct TCharge {
    /// Deals with a descriptor that is ready, and closes it when that was the last of it.
    void Attend()
    {
        if (IsChild) {
            siginfo_t info;
            waitid(P_PIDFD, Descriptor.Get(), &info, WEXITED);
            Descriptor.Close();
        } else if (char buffer[16384]; read(Descriptor.Get(), buffer, sizeof buffer) == 0) {
            Descriptor.Close();
        }
    }

    TDescriptor Descriptor;
    bool IsChild = false;
};

class TReaperThread {
public:
    static void Adopt(TCharge charge) noexcept
    {
        static auto& self = *new TReaperThread;
        try {
            const std::lock_guard lock(self.FMutex);
            self.FArrivals.push_back(std::move(charge));
            self.FArrived.Set();
            if (!self.FIsRunning) {
                self.FThread = TThread("Reaper", [] { self.Run(); });
                self.FIsRunning = true;
            }
        } catch (const std::exception&) {
            // No thread can be had just now; the next charge tries again.
        }
    }

private:
    void Run()
    {
        std::vector<TCharge> charges;
        while (TakeArrivals(charges)) {
            std::vector<pollfd> descriptors;
            for (const TCharge& charge : charges)
                descriptors.push_back({charge.Descriptor.Get(), POLLIN});
            descriptors.push_back({FArrived.Descriptor(), POLLIN});
            WaitForDescriptors(descriptors);
            for (std::size_t index = 0; index < charges.size(); ++index) {
                if (descriptors[index].revents != 0)
                    charges[index].Attend();
            }
            std::erase_if(charges, [](const TCharge& charge) { return !charge.Descriptor; });
        }
    }

    /// False when there is nothing left to do.
    bool TakeArrivals(std::vector<TCharge>& charges)
    {
        const std::lock_guard lock(FMutex);
        std::ranges::move(FArrivals, std::back_inserter(charges));
        FArrivals.clear();
        FArrived.Reset();
        FIsRunning = !charges.empty();
        if (!FIsRunning)
            FThread = {};
        return FIsRunning;
    }

    std::mutex FMutex;
    std::vector<TCharge> FArrivals;
    TEvent FArrived;
    bool FIsRunning = false;
    TThread FThread;
};

} // namespace

void TReaper::AdoptChild(TDescriptor child) noexcept
{
    TReaperThread::Adopt({std::move(child), true});
}

void TReaper::AdoptPipe(TDescriptor pipe) noexcept
{
    TReaperThread::Adopt({std::move(pipe), false});
}

} // namespace Quillax

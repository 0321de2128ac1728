#include "PlugIns/Pdf/Backend/GuiThread.h"

#include "Platform/Base/Exception.h"

#include <QGuiApplication>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <mutex>
#include <thread>

namespace Quillax {

namespace {

/// The thread that owns the application object when the host has none. It takes work from a queue of its own, so it
/// needs no event loop, and it waits there until the process ends.
class TGuiWorker {
public:
    TGuiWorker()
    {
        std::promise<void> started;
        std::thread([this, &started] { Serve(started); }).detach();
        started.get_future().get();
    }

    void Run(const std::function<void()>& work)
    {
        std::packaged_task<void()> task(work);
        std::future<void> done = task.get_future();
        {
            const std::lock_guard lock(FMutex);
            FQueue.push_back(std::move(task));
        }
        FWake.notify_one();
        done.get();
    }

private:
    void Serve(std::promise<void>& started)
    {
        // Arguments, not the environment, choose the platform: nothing here may call setenv.
        static int argc = 3;
        static char name[] = "quillax", option[] = "-platform", platform[] = "offscreen";
        static char* argv[] = {name, option, platform, nullptr};
        // Qt warns that the object is not made on the main thread, which is what it is meant to be here, and that
        // a console host has no runtime folder, which offscreen work never uses.
        static QtMessageHandler previous = nullptr;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            const bool expected =
                text.contains("was not created in the main() thread") || text.contains("XDG_RUNTIME_DIR not set");
            if (!expected && previous)
                previous(type, context, text);
        });
        new QGuiApplication(argc, argv);
        qInstallMessageHandler(previous);
        started.set_value();
        for (;;) {
            std::unique_lock lock(FMutex);
            FWake.wait(lock, [this] { return !FQueue.empty(); });
            std::packaged_task<void()> task = std::move(FQueue.front());
            FQueue.pop_front();
            lock.unlock();
            task();
        }
    }

    std::mutex FMutex;
    std::condition_variable FWake;
    std::deque<std::packaged_task<void()>> FQueue;
};

void OnApplicationThread(QCoreApplication& application, const std::function<void()>& work)
{
    if (QThread::currentThread() == application.thread())
        return work();
    std::exception_ptr failure;
    QMetaObject::invokeMethod(
        &application,
        [&] {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

void OnGuiThread(const std::function<void()>& work)
{
    static QCoreApplication* const hosts = QCoreApplication::instance();
    if (hosts) {
        if (!qobject_cast<QGuiApplication*>(hosts))
            throw Exception("Text cannot be laid out in this program, which has no graphical application object");
        return OnApplicationThread(*hosts, work);
    }
    // Never destroyed: its thread waits on it until the process ends.
    static TGuiWorker* const worker = new TGuiWorker;
    worker->Run(work);
}

} // namespace Quillax

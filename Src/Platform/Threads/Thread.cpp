#include "Platform/Threads/Thread.h"

#include "Platform/Base/Exception.h"

#include <pthread.h>

#include <cstring>
#include <string>

namespace Quillax {

struct TThread::TState {
    static void* Run(void* argument)
    {
        const std::unique_ptr<std::shared_ptr<TState>> share(static_cast<std::shared_ptr<TState>*>(argument));
        TState& state = **share;
        Current = &state;
        pthread_setname_np(pthread_self(), state.Name.c_str());
        try {
            std::exchange(state.Body, nullptr)();
        } catch (const std::exception&) {
            state.Failure = std::current_exception();
        }
        return nullptr;
    }

    static inline thread_local const TState* Current = nullptr;

    std::string Name;
    std::function<void()> Body;
    std::exception_ptr Failure;
    pthread_t Handle{};
};

TThread::TThread() = default;

TThread::TThread(const char* name, std::function<void()> body, std::size_t stackSize)
    : FState(std::make_shared<TState>())
{
    FState->Name = std::string(name).substr(0, 15);
    FState->Body = std::move(body);

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    int error = pthread_attr_setstacksize(&attributes, stackSize);
    auto* share = new std::shared_ptr(FState);
    if (error == 0)
        error = pthread_create(&FState->Handle, &attributes, &TState::Run, share);
    pthread_attr_destroy(&attributes);
    if (error != 0) {
        delete share;
        throw Exception("Thread creation error: " + QString::fromUtf8(strerror(error)));
    }
}

TThread::TThread(TThread&&) noexcept = default;

TThread& TThread::operator=(TThread&& other) noexcept
{
    TThread former(std::move(other));
    std::swap(FState, former.FState);
    return *this;
}

TThread::~TThread()
{
    Finish();
}

bool TThread::IsCurrent() const
{
    return FState && FState.get() == TState::Current;
}

void TThread::Join()
{
    if (const auto state = Finish(); state && state->Failure)
        std::rethrow_exception(state->Failure);
}

std::shared_ptr<TThread::TState> TThread::Finish() noexcept
{
    if (IsCurrent())
        pthread_detach(pthread_self());
    else if (FState)
        pthread_join(FState->Handle, nullptr);
    return std::exchange(FState, nullptr);
}

} // namespace Quillax

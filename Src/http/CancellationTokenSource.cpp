/*
 * Makes cancellation sources around tokens whose class can be replaced at run time, through one
 * creating function held in an atomic.
 */
#include "http/CancellationTokenSource.h"

#include "Platform/Base/Exception.h"

namespace Quillax {
namespace {

// Initialised at compile time, so a registration made during another file's static initialisation
// is not overwritten.
constinit std::atomic<TCancellationTokenClass> registeredClass{TokenClass<TCancellationToken>};

template <class I>
TRef<I> Require(const TRef<TCancellationTokenBase>& token)
{
    auto result = Supports<I>(token);
    if (!result)
        throw Exception("Registered Token class does not implement required interface " + TypeName(typeid(I)));
    return result;
}

} // namespace

void TCancellationTokenSourceFactory::RegisterTokenClass(TCancellationTokenClass tokenClass)
{
    registeredClass = tokenClass;
}

TRef<ICancellationTokenSource> TCancellationTokenSourceFactory::Create()
{
    const auto token = registeredClass.load()();
    // Called for its check alone; the result is dropped.
    Require<ICancellationToken>(token);
    return Quillax::Create<TCancellationTokenSource>(Require<ICancellationTokenManage>(token));
}

} // namespace Quillax

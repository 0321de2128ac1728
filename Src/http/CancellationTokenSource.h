#pragma once

#include "Platform/Threads/CancellationToken.h"

namespace Quillax {

/// The right to cancel and reset one token, which it hands out without that right.
class TCancellationTokenSource : public TObject {
public:
    explicit TCancellationTokenSource(TRef<ICancellationTokenManage> token) : FToken(std::move(token)) {}

    void Cancel() { FToken->Cancel(); }
    void Reset() { FToken->Reset(); }
    TRef<ICancellationToken> Token() const { return FToken; }

private:
    const TRef<ICancellationTokenManage> FToken;
};

using ICancellationTokenSource = TCancellationTokenSource;

/// A token class is any counted class: what it must be able to do is said by the two token interfaces.
using TCancellationTokenBase = TObject;
using TCancellationTokenClass = TRef<TCancellationTokenBase> (*)();

template <class TToken>
TRef<TCancellationTokenBase> TokenClass()
{
    return Create<TToken>();
}

class TCancellationTokenSourceFactory {
public:
    /// `RegisterTokenClass(TokenClass<TMyToken>)`. Until then tokens are `TCancellationToken`s.
    static void RegisterTokenClass(TCancellationTokenClass tokenClass);
    /// Raises when the registered class lacks one of the token interfaces.
    static TRef<ICancellationTokenSource> Create();
};

} // namespace Quillax

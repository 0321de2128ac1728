#include "PlugIns/Internet/Vaults/GetSecretAction.h"

#include "Platform/Threads/CancellationToken.h"

namespace Quillax {

namespace {

/// The action's own interruption, as the HTTP client and the retry pauses take a stop.
class TInterruptToken : public TObject, public ICancellationToken {
public:
    explicit TInterruptToken(const TEvent& interrupt) : FInterrupt(interrupt) {}
    const TEvent& GetHandle() const override { return FInterrupt; }

private:
    const TEvent& FInterrupt;
};

} // namespace

void TGetSecretAction::Describe(TClassBuilder<Self>&) {}

QString TGetSecretAction::RequiredSecret(const QString& caption, const QString& text) const
{
    QString value = ExpandSecret(caption, text);
    if (value.isEmpty())
        throw EFailAction(caption + " is empty");
    return value;
}

const ICancellationToken* TGetSecretAction::StopToken()
{
    if (!FStopToken)
        FStopToken = Create<TInterruptToken>(InterruptEvent());
    return FStopToken.get();
}

void TGetSecretAction::StoreSecret(const QString& variable, const QString& secret)
{
    try {
        SetVariable(variable, secret);
    } catch (const std::exception& error) {
        QString message = MessageOf(error);
        if (!secret.isEmpty())
            message.replace(secret, u"****"_s);
        throw Exception(message);
    }
}

bool TGetSecretAction::FailRetrieving(const std::exception& error)
{
    const QString action = u"Error retrieving secret"_s;
    const QString message = MessageOf(error);
    return Fail(message.startsWith(action) ? message : action + " : " + message);
}

} // namespace Quillax

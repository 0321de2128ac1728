/*
 * Stores each message as UTF-8 too, since what() returns a pointer that must outlive the call;
 * foreign messages are read as UTF-8.
 */
#include "Platform/Base/Exception.h"

#include "Platform/Base/Object.h"

namespace Quillax {

Exception::Exception(const QString& message) : FMessage(message), FUtf8(message.toUtf8()) {}

QString Exception::ClassName() const
{
    return TypeName(typeid(*this));
}

QString MessageOf(const std::exception& error)
{
    const auto* ours = dynamic_cast<const Exception*>(&error);
    return ours ? ours->Message() : QString::fromUtf8(error.what());
}

} // namespace Quillax

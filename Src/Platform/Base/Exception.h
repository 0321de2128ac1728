#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace Quillax {

/// The base of every failure that the system raises. Its message is written for the user.
class Exception : public std::exception {
public:
    explicit Exception(const QString& message);

    const QString& Message() const { return FMessage; }
    /// The name of the most derived class: "EConvertError".
    QString ClassName() const;
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

/// Declares an exception class that adds nothing to its base.
#define QUILLAX_EXCEPTION(Name, Base)                                                                                  \
    class Name : public Base {                                                                                         \
    public:                                                                                                            \
        using Base::Base;                                                                                              \
    }

QUILLAX_EXCEPTION(EAssertionFailed, Exception);
QUILLAX_EXCEPTION(EConvertError, Exception);
QUILLAX_EXCEPTION(EInvalidCast, Exception);

/// The message of any exception, ours or the standard library's. Catch `const std::exception&` and call this.
QString MessageOf(const std::exception& error);

/// Raises `EAssertionFailed` when a programming error has made the condition false, in every build.
inline void Assert(bool condition, const char* message)
{
    if (!condition) [[unlikely]]
        throw EAssertionFailed(QString::fromUtf8(message));
}

} // namespace Quillax

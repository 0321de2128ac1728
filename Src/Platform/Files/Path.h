#pragma once

#include <QByteArray>
#include <QString>

namespace Quillax {

/// Text as the bytes the kernel takes, and back. Bytes that are not UTF-8 travel as lone surrogates. These two suit
/// any name, argument or environment value; they know nothing of separators.
QByteArray ToNativeBytes(QStringView text);
QString FromNativeBytes(QByteArrayView bytes);

/// A path on its way to the file system: the one place where path text is converted. Every file function takes one,
/// and a `QString` converts by itself.
class TPath {
public:
    TPath() = default;
    /// Backslashes become "/", unless the text names an existing entry as it stands. An empty or foreign text
    /// ("C:\x", "\x") gives a path that is never found and cannot be created.
    TPath(const QString& text);
    TPath(const char* text) : TPath(QString::fromUtf8(text)) {}
    /// A path that was read from the system, taken as it stands.
    static TPath Literal(const QString& text);

    /// Appends a name, or a relative path, that was read from disk: it is not converted.
    TPath operator/(const QString& name) const;
    /// The same, for a name whose bytes are at hand.
    TPath Child(const QString& name, const QByteArray& nativeName) const;
    /// The folder that holds the entry; "." for a bare name.
    TPath Parent() const;
    /// The last component.
    QString Name() const;
    /// Without trailing separators, so that it names a link and not the folder behind it.
    TPath Trimmed() const;

    const QString& Text() const { return FText; }
    /// As a message shows it: its control characters, line breaks too, escaped (`ShownEscaped`).
    QString Shown() const;
    /// For system calls. Empty, which the kernel never finds, when the path names nothing here.
    const char* Native() const { return FNative.constData(); }
    bool IsReachable() const { return !FNative.isEmpty(); }

private:
    QString FText;
    QByteArray FNative;
};

/// The absolute path with every link resolved, even a dangling one. The part that does not exist is kept as written.
TPath CanonicalPath(const TPath& path);

} // namespace Quillax

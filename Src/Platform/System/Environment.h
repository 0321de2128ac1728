#pragma once

#include "Platform/Base/Exception.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quillax {

QUILLAX_EXCEPTION(EEnvironmentError, Exception);

/// The environment of variables, scripts and children: one locked table, seeded from the process's own on first use.
/// Names are case-exact, but any spelling of PATH means PATH. Never call `getenv` or `setenv`.
class TEnvironment {
public:
    /// "Name=Value" entries as `exec` takes them.
    using TNativeEntries = std::vector<std::string>;

    static std::optional<QString> Find(const QString& name);
    /// The exact name first, then any spelling of it.
    static std::optional<QString> FindIgnoringCase(const QString& name);
    /// Empty when there is none.
    static QString Value(const QString& name) { return Find(name).value_or(QString()); }

    /// An empty value is a value. Raises as `Check` does.
    static void Set(const QString& name, const QString& value);
    static void Remove(const QString& name);

    /// "Name=Value" for each variable: the inherited ones in their order, then those added.
    static QStringList Entries();
    /// The same as names and values, which share the table's texts.
    static std::vector<std::pair<QString, QString>> Variables();
    /// The same for a child; shared until the table next changes.
    static std::shared_ptr<const TNativeEntries> NativeEntries();

    /// "PATH" for any spelling of it, else the name itself.
    static QString CanonicalName(const QString& name);
    /// Raises `EEnvironmentError` for an entry that would keep every child from starting: an empty name, "=" in the
    /// name, a NUL character, or 128 KiB and more.
    static void Check(const QString& name, const QString& value);
};

} // namespace Quillax

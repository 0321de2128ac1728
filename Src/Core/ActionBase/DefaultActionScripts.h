#pragma once

#include <QString>

#include <array>
#include <map>

namespace Quillax {

/// The texts with which the script events of a new user-defined action start.
class TJQDefaultActionScriptProvider {
public:
    /// Raises when the file cannot be read.
    explicit TJQDefaultActionScriptProvider(const QString& fileName);

    /// All three are compared exactly. Empty when there is none.
    QString GetDefaultScript(const QString& language, const QString& actionType, const QString& scriptName) const;

private:
    std::map<std::array<QString, 3>, QString> FScripts;
};

using IJQDefaultActionScriptProvider = TJQDefaultActionScriptProvider;

/// The provider of the installation's DefaultActionScripts.xml, which the first call reads.
const IJQDefaultActionScriptProvider& JQDefaultActionScriptProvider();

} // namespace Quillax

#pragma once

#include "Platform/Base/Object.h"
#include "Platform/System/Environment.h"
#include "Platform/Text/StringList.h"

namespace Quillax {

/// An edited copy of the environment, for a child. Names are case-exact, but any spelling of PATH means PATH.
/// For one thread at a time.
class TEnvBlock : public TObject {
public:
    void Clear();
    void LoadCurrentEnvironmentBlock();
    /// An empty value removes a variable that exists, and adds one that does not. Raises as `TEnvironment::Check`.
    void AddOrSet(const QString& name, const QString& value);
    /// `AddOrSet` for every line that holds "=".
    void ApplyValues(const TStringList& lines);
    void RemoveVariable(const QString& name);

    /// Built anew only after a change.
    std::shared_ptr<const TEnvironment::TNativeEntries> GetEnvironmentBlock() const;
    /// A "Name=Value" line for each variable, each followed by CR LF.
    QString GetEnvironmentBlockText() const;

private:
    qsizetype IndexOf(const QString& name) const;

    QStringList FVariables;
    mutable std::shared_ptr<const TEnvironment::TNativeEntries> FBlock;
};

using IEnvironmentBlock = TEnvBlock;

class TEnvironmentBlockFactory {
public:
    /// The current environment with the overrides applied.
    static TRef<IEnvironmentBlock> Create(const TStringList& overrides = {});
};

} // namespace Quillax

#pragma once

#include "Core/Options/OptionsObject.h"

namespace Quillax {

/// One object of each registered kind of options, in the order of registration. Look-ups give null when there is none.
class TJQOptionsList : public TObject {
public:
    /// Of two objects with the same category and name the first stays.
    void Add(TRef<TJQOptionsObject> options);
    /// A new list of the same objects and `options`, for a list that other threads may be going through unlocked.
    TRef<TJQOptionsList> With(TRef<TJQOptionsObject> options) const;

    int GetCount() const { return int(FOptions.size()); }
    const std::vector<TRef<TJQOptionsObject>>& Items() const { return FOptions; }
    TRef<TJQOptionsObject> GetOptionsAt(int index) const;
    TRef<TJQOptionsObject> GetOptions(const QString& category, const QString& name) const;
    TRef<TJQOptionsObject> GetOptionsOfClass(const TClassInfo& type) const;
    /// The first that has the script name, or whose key contains it.
    TRef<TJQOptionsObject> GetOptionsByScriptName(const QString& name) const;

    bool IsModified() const;
    void LoadOptions();
    /// Rewrites every object's section. Without `keepGoing` it ends by raising for the objects that could not be saved;
    /// with it, a machine file that seems not to be writable is tried all the same.
    void SaveOptions(bool keepGoing, bool writeVersion);

private:
    std::vector<TRef<TJQOptionsObject>> OfType(TJQOptionType type) const;
    /// These answer the report's lines.
    QString SaveUserOptions();
    QString SaveMachineOptions(bool keepGoing, bool writeVersion);

    std::vector<TRef<TJQOptionsObject>> FOptions;
};

using IJQOptionsList = TJQOptionsList;

} // namespace Quillax

#pragma once

#include "Core/Interfaces/Forward.h"
#include "Core/Interfaces/Types.h"
#include "Core/Project/ProjectInfoData.h"

#include <mutex>

namespace Quillax {

/// A user's working data and the values that last from run to run, with the ".ovpInf" file beside the project that
/// keeps them. Without a file name it neither loads nor saves. Safe on any thread.
class TJQProjectInfo {
public:
    explicit TJQProjectInfo(const QString& projectFileName = {}) : FProjectFileName(projectFileName) {}

    void SetProjectFilename(const QString& projectFileName);
    /// That of an existing file, however its extension is spelt.
    QString GetProjectInfoFilename() const;
    /// Without the file nothing changes, unless `attemptToUpgrade` lets it read the side files of older projects.
    void Load(bool attemptToUpgrade);
    void Save();
    bool GetModified() const;

    QStringList GetWatchesList() const;
    void SetWatchesList(const QStringList& watches);
    QStringList GetCollapsedNodeStates() const;
    void SetCollapsedNodeStates(const QStringList& actionIDs);
    TProjectProperties GetProjectProperties() const;
    void ApplyProjectProperties(const TProjectProperties& properties);

    void ActionPersistValue(const QString& actionID, const QString& name, const QString& value);
    QString ActionRetrieveValue(const QString& actionID, const QString& name) const;
    bool HasActionValues() const;
    void ActionClearPersistValues(const QString& actionID);
    void PropertySetPersistValue(const QString& set, const QString& name, const QString& value);
    QString PropertySetRetrieveValue(const QString& set, const QString& name) const;
    void PropertySetClearValues(const QString& set);
    bool PropertySetSectionExists(const QString& set) const { return !PropertySetGetNames(set).isEmpty(); }
    QStringList PropertySetGetNames(const QString& set) const;

    /// As it is stored, so a password is encrypted.
    std::optional<QString> GetPersistentVariableValue(const QString& name) const;
    bool PersistentVariableExists(const QString& name) const { return GetPersistentVariableValue(name).has_value(); }
    void SetPersistentVariableValue(const QString& name, const QString& value);
    void ClearPersistentVariables();
    /// Gives the persistent variables of the project scope their stored values.
    void LoadPersistentVariables(TCryptoAlgorithm algorithm, IVariableNameSpace& variables) const;
    /// Saving forgets the values of variables that the namespace does not have; updating keeps them.
    void SavePersistentVariables(TCryptoAlgorithm algorithm, const IVariableNameSpace& variables);
    void UpdatePersistentVariables(TCryptoAlgorithm algorithm, const IVariableNameSpace& variables);

private:
    using TLock = std::unique_lock<std::mutex>;

    TLock LockForChange();

    mutable std::mutex FMutex;
    QString FProjectFileName;
    TProjectInfoData FData;
    /// Counts, so that a change made while the file is being written is not taken for saved.
    std::uint64_t FChanges = 0;
    std::uint64_t FSavedChanges = 0;
};

} // namespace Quillax

/*
 * Declares the list of file modifications that scripts read while other threads may load or clear
 * it; its items are reference-counted, so they can outlive their place in the list.
 */
#pragma once

#include "Core/Interfaces/TriggerFiles.h"
#include "Core/Scripting/Dispatch/DispatchBase.h"

#include <mutex>

namespace Quillax {

/// "JQTriggerFiles". Safe on any thread.
class TJQTriggerFiles : public TJQInterfacedDispatchWrapper, public IJQTriggerFiles {
    QUILLAX_CLASS(TJQTriggerFiles, TObject);

public:
    int GetCount() const override;
    TRef<IJQTriggerFileInfo> GetItem(int index) const override;
    QString GetFileName() const override;
    QString GetTriggerName() const override;
    QString ToString() const override;

    void Add(const QString& fileName, const QString& version, const QString& comment, const QString& action,
             const QString& userName) override;
    bool LoadFromFile(const QString& fileName) override;
    void LoadFromBuildContext(const IVeltraneContext* context) override;
    /// As it was before the first load.
    void Clear();

private:
    using TItems = std::vector<TRef<IJQTriggerFileInfo>>;

    void Replace(TItems items);

    // Guards the three fields below. It is mutable so that the const getters can lock it. It is
    // not recursive: a method that holds it must not call another one that locks, `Replace`
    // included.
    mutable std::mutex FMutex;
    TItems FItems;
    QString FFileName;
    QString FTriggerName;
};

/// The one list of the process.
TRef<IJQTriggerFiles> TriggerFiles();

} // namespace Quillax

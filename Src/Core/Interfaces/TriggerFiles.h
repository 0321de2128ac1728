#pragma once

#include "Platform/Base/Object.h"

namespace Quillax {

using IVeltraneContext = class TJQVeltraneContext;

/// One of the changed files that started the run.
class IJQTriggerFileInfo : public virtual IInterface {
public:
    virtual QString GetFileName() const = 0;
    virtual QString GetVersion() const = 0;
    virtual QString GetUserName() const = 0;
    virtual QString GetComment() const = 0;
    virtual QString GetAction() const = 0;
    /// The file name, action, user name and comment, with "|" between them.
    virtual QString ToString() const = 0;
    /// Its element of a trigger-file list, on one line.
    virtual QString GetAsXML() const = 0;
};

/// The changed files that started the run. The one list of the process is a singleton of the service container.
class IJQTriggerFiles : public virtual IInterface {
public:
    virtual int GetCount() const = 0;
    /// Null for an index outside the list.
    virtual TRef<IJQTriggerFileInfo> GetItem(int index) const = 0;
    /// The file last loaded.
    virtual QString GetFileName() const = 0;
    virtual QString GetTriggerName() const = 0;
    /// A line for each entry.
    virtual QString ToString() const = 0;

    virtual void Add(const QString& fileName, const QString& version, const QString& comment, const QString& action,
                     const QString& userName) = 0;
    /// False when the file is missing or unreadable.
    virtual bool LoadFromFile(const QString& fileName) = 0;
    virtual void LoadFromBuildContext(const IVeltraneContext* context) = 0;
};

} // namespace Quillax

#pragma once

// The items of the scripted FTP action: each is one step over the action's own connection, and knows how to run it.

#include "Core/Object/Serializable.h"
#include "Platform/Reflection/TextTypes.h"

namespace Quillax {

class TEvent;
class TFtpClient;

/// What an item may use of the action that runs it. Texts are expanded with the expression's own error.
class IFtpScriptSession {
public:
    virtual ~IFtpScriptSession() = default;

    virtual TFtpClient& Client() = 0;
    virtual QString Expand(const QString& text) = 0;
    virtual void Info(const QString& text) = 0;
    virtual void Success(const QString& text) = 0;
    virtual bool HasVariable(const QString& name) const = 0;
    virtual void StoreVariable(const QString& name, const QString& value) = 0;
    /// True once the run has been terminated or stopped.
    virtual bool Aborted() const = 0;
    /// Waits; a stop or terminate ends the wait early.
    virtual void Pause(int milliseconds) = 0;
    /// Set by a stop, which ends a download under way as it ends every wait for a reply.
    virtual const TEvent& StopEvent() const = 0;

    /// The remote folder as the action remembers it.
    virtual QString CurrentDir() const = 0;
    /// Remembers it and tells the "OnChangeDir" event.
    virtual void ChangedDir(const QString& dir) = 0;
    /// Of the last transfer.
    virtual std::int64_t BytesTransferred() const = 0;
    virtual void Uploaded(const QString& local, const QString& remote) = 0;
    virtual void Downloaded(const QString& local, const QString& remote) = 0;
};

class TFTPScriptItem : public TSerializableObject {
    QUILLAX_CLASS(TFTPScriptItem, TSerializableObject);

public:
    bool IgnoreError = false;
    bool Enabled = true;

    /// A new item of the same class with the same values.
    TRef<TFTPScriptItem> Clone() const;
    /// Raises on failure.
    virtual void Run(IFtpScriptSession& session) const = 0;
};

class TFTPScriptIntoVariable : public TFTPScriptItem {
    QUILLAX_CLASS(TFTPScriptIntoVariable, TFTPScriptItem);

public:
    TVariableName VariableName;

protected:
    /// Sets the variable when it is defined; answers whether it was.
    bool Store(IFtpScriptSession& session, const QString& value) const;
};

class TFTPScriptRemoteDir : public TFTPScriptItem {
    QUILLAX_CLASS(TFTPScriptRemoteDir, TFTPScriptItem);

public:
    QString RemoteDir;
};

class TFTPScriptRemoteFile : public TFTPScriptItem {
    QUILLAX_CLASS(TFTPScriptRemoteFile, TFTPScriptItem);

public:
    QString RemoteFile;
};

class TFTPScriptGetCurrentDir : public TFTPScriptIntoVariable {
    QUILLAX_CLASS(TFTPScriptGetCurrentDir, TFTPScriptIntoVariable);

public:
    void Run(IFtpScriptSession& session) const override;
};

class TFTPScriptListDir : public TFTPScriptIntoVariable {
    QUILLAX_CLASS(TFTPScriptListDir, TFTPScriptIntoVariable);

public:
    QString Spec;
    bool Details = false;

    void Run(IFtpScriptSession& session) const override;
};

class TFTPScriptChangeDir : public TFTPScriptRemoteDir {
    QUILLAX_CLASS(TFTPScriptChangeDir, TFTPScriptRemoteDir);

public:
    void Run(IFtpScriptSession& session) const override;
};

class TFTPScriptMakeDir : public TFTPScriptRemoteDir {
    QUILLAX_CLASS(TFTPScriptMakeDir, TFTPScriptRemoteDir);

public:
    void Run(IFtpScriptSession& session) const override;
};

class TFTPScriptDeleteDir : public TFTPScriptRemoteDir {
    QUILLAX_CLASS(TFTPScriptDeleteDir, TFTPScriptRemoteDir);

public:
    void Run(IFtpScriptSession& session) const override;
};

class TFTPScriptChangeDirUp : public TFTPScriptItem {
    QUILLAX_CLASS(TFTPScriptChangeDirUp, TFTPScriptItem);

public:
    void Run(IFtpScriptSession& session) const override;
};

class TFTPScriptFileSize : public TFTPScriptRemoteFile {
    QUILLAX_CLASS(TFTPScriptFileSize, TFTPScriptRemoteFile);

public:
    TVariableName VariableName;

    void Run(IFtpScriptSession& session) const override;
};

class TFTPScriptDeleteFile : public TFTPScriptRemoteFile {
    QUILLAX_CLASS(TFTPScriptDeleteFile, TFTPScriptRemoteFile);

public:
    void Run(IFtpScriptSession& session) const override;
};

class TFTPScriptRenameFile : public TFTPScriptRemoteFile {
    QUILLAX_CLASS(TFTPScriptRenameFile, TFTPScriptRemoteFile);

public:
    QString NewName;

    void Run(IFtpScriptSession& session) const override;
};

class TFTPScriptUploadFile : public TFTPScriptRemoteFile {
    QUILLAX_CLASS(TFTPScriptUploadFile, TFTPScriptRemoteFile);

public:
    QString LocalFile;
    bool CompareFileSize = false;

    void Run(IFtpScriptSession& session) const override;

private:
    void UploadMatches(IFtpScriptSession& session, const QString& pattern) const;
    void UploadOne(IFtpScriptSession& session, const QString& local, const QString& remote) const;
    /// The success line, after the size check when one is asked for.
    void Report(IFtpScriptSession& session, const QString& name, const QString& local, const QString& remote) const;
};

/// Uses `RemoteFile` and `LocalFile`; `CompareFileSize` does nothing here.
class TFTPScriptDownloadFile : public TFTPScriptUploadFile {
    QUILLAX_CLASS(TFTPScriptDownloadFile, TFTPScriptUploadFile);

public:
    void Run(IFtpScriptSession& session) const override;
};

/// The item classes with the serialisation registry, in the order that projects expect.
void RegisterFtpScriptItems();

} // namespace Quillax

#pragma once

#include "Core/ActionBase/Action.h"
#include "PlugIns/FileAndMiscPackage/Files/Transfer.h"

namespace Quillax {

struct TFileMatch;

/// What Copy File(s) and Move File(s) have in common, which is all but the transfer of one file.
class TCustomCopyFilesAction : public TJQAction {
    QUILLAX_CLASS(TCustomCopyFilesAction, TJQAction);

public:
    QString Target;
    bool Force = false;
    bool FailIfExists = false;
    bool Overwrite = true;
    bool OverwriteReadOnly = false;
    bool ClearAttributes = false;
    bool FailIfZeroFiles = true;
    bool LogFilesAffected = true;

    /// These keep two rules: wildcards imply a target folder, and so does recursion.
    const QString& GetFileSpec() const { return FFileSpec; }
    void SetFileSpec(const QString& specification);
    bool GetTargetIsDir() const { return FTargetIsDir; }
    void SetTargetIsDir(bool isFolder);
    bool GetRecurse() const { return FRecurse; }
    void SetRecurse(bool recurse);

    QString Verb() const { return IsMove() ? u"Move"_s : u"Copy"_s; }
    QString VerbTrans() const { return IsMove() ? u"Moving"_s : u"Copying"_s; }
    QString VerbPast() const { return IsMove() ? u"Moved"_s : u"Copied"_s; }

    void AfterConstruction() override;
    QString GetFormattedDescription() const override;

protected:
    explicit TCustomCopyFilesAction(TTransfer kind) : FKind(kind) {}

    /// Adds the help texts that say "copy" or "move".
    template <class TAction>
    static void DescribeWithVerb(TClassBuilder<TAction>& type, const QString& verb)
    {
        type.Property("FileSpec")
            .Help("The file specification of the files to " + verb + ". Wildcards (*, ?) may be used");
        type.Property("Recurse").Help(verb + " files in subdirectories also");
        type.Property("ClearAttributes").Help("Clear the files attribute flags after the " + verb);
        type.Property("LogFilesAffected").Help("Logs the full name/path of the file before and after the " + verb);
    }

    bool Execute() override;
    /// Raises `EOSError`.
    virtual void DoCopyMove(const TPath& source, const TPath& target, TExisting existing,
                            TTransferProgress& progress) = 0;

private:
    bool IsMove() const { return FKind == TTransfer::Move; }
    bool DoRecursiveCopyMove(const QString& specification, const TPath& target);
    void CreateFolderOf(const TPath& file);
    void ProcessFile(const TPath& source, const TPath& target);
    /// With all the checks, when those before it are done.
    void ProcessInTurn(const TPath& source, const TPath& target);
    void Transfer(const TPath& source, const TPath& target, TExisting existing, bool exists);
    void Transferred(const TPath& source, const TPath& target);
    /// Copies of new files run ahead, and are finished here in their order.
    void Finish(const TCopyQueue::TOutcome& outcome);
    /// Finishes all that ran ahead, before anything else is logged or raised.
    void CatchUp();
    [[noreturn]] void RaiseFailure(const TPath& source, const TPath& target, const QString& reason) const;

    const TTransfer FKind;
    QString FFileSpec;
    bool FTargetIsDir = false;
    bool FRecurse = false;
    int FFilesAffected = 0;
    /// Only while copies into a folder run.
    TCopyQueue* FCopiesAhead = nullptr;
    bool FOneByOne = false;
};

} // namespace Quillax

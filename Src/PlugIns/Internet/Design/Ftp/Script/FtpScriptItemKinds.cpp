/*
 * Holds one table that tells the script page how to show, add and edit each kind of script item,
 * and finds the entry for a given item. MakeKinds fills it with the help of FieldOf, Prefixed and
 * FromTo, which turn pointers to members into functions that take a plain TFTPScriptItem. Those
 * functions cast the item without a check, so an item must first be matched to its entry by
 * FtpScriptItemKindOf and then be passed only to that entry's functions.
 */
#include "PlugIns/Internet/Design/Ftp/Script/FtpScriptItemKinds.h"

#include "Platform/Base/Exception.h"

namespace Quillax {

namespace {

// MakeKinds copies these labels, so they must be constructed before the table is first asked for;
// static initialisers of other files may not call FtpScriptItemKinds.
const QString RemoteFileLabel = u"Remote file :"_s;
const QString LocalFileLabel = u"Local file :"_s;

/// A text field of one item class, as the dialog edits it.
template <class TItem, class TText>
TFtpScriptItemKind::TField FieldOf(TText TItem::*member)
{
    // The stated return type hands out the field itself and not a copy, so an assignment through
    // it changes the item. TText has to yield a QString&, as QString and classes derived from it
    // do. TItem is deduced as the class that declares the member, which may be a base of the
    // item's class.
    return [member](TFTPScriptItem& item) -> QString& { return static_cast<TItem&>(item).*member; };
}

// The prefix is captured by value, because the function stays in the table long after the argument
// is gone. With the prefix "To : " a RemoteDir of /pub gives "To : /pub".
template <class TItem, class TText>
std::function<QString(TFTPScriptItem&)> Prefixed(const QString& prefix, TText TItem::*member)
{
    return [prefix, member](TFTPScriptItem& item) { return prefix + static_cast<TItem&>(item).*member; };
}

// A rename from a.txt to b.txt reads "From : a.txt : To : b.txt". Callers name TItem themselves so
// that pointers to inherited members convert to it; deduction would fail for two members declared
// in different classes.
template <class TItem>
std::function<QString(TFTPScriptItem&)> FromTo(QString TItem::*from, QString TItem::*to)
{
    return [from, to](TFTPScriptItem& item) {
        auto& typed = static_cast<TItem&>(item);
        return "From : " + typed.*from + " : To : " + typed.*to;
    };
}

std::vector<TFtpScriptItemKind> MakeKinds()
{
    using GetDir = TFTPScriptGetCurrentDir;
    using ChangeDir = TFTPScriptChangeDir;
    using ListDir = TFTPScriptListDir;
    using MakeDir = TFTPScriptMakeDir;
    using DeleteDir = TFTPScriptDeleteDir;
    using DeleteFile = TFTPScriptDeleteFile;
    using Rename = TFTPScriptRenameFile;
    using Download = TFTPScriptDownloadFile;
    using Upload = TFTPScriptUploadFile;
    using Size = TFTPScriptFileSize;
    // Creating and deleting a directory differ only in class and wording, so one lambda fills in
    // the rest. The cell of a new row gets a trailing space that the cell of a stored item lacks.
    // LocalLabel stays empty, which hides the second edit.
    const auto dirKind = [](const TClassInfo& type, const QString& name, const QString& caption, const QString& cell,
                            const QString& dialog) {
        return TFtpScriptItemKind{.Type = &type,
                                  .ButtonName = name,
                                  .ButtonCaption = caption,
                                  .NewItemCell = cell + ' ',
                                  .NewDescription = "Directory : ",
                                  .ItemCell = cell,
                                  .Description = Prefixed("Directory : ", &TFTPScriptRemoteDir::RemoteDir),
                                  .DialogCaption = dialog,
                                  .RemoteLabel = "Remote Dir:",
                                  .Remote = FieldOf(&TFTPScriptRemoteDir::RemoteDir)};
    };
    // Designated initialisers must keep the order of the struct's fields. Change Up has no dialog,
    // so its Remote and Local are empty functions that throw when called; its Description is still
    // set, so that it can be called for each entry. Local is simply the second edit: for a rename
    // it holds the new name, for a file size the variable, and only the download and the upload
    // let the user browse for it.
    return {
        {.Type = &GetDir::StaticClassInfo(),
         .ButtonName = "btnGetCurrentDir",
         .ButtonCaption = "Get Current Directory",
         .NewItemCell = "Get Current Directory",
         .NewDescription = "Into Variable : ",
         .ItemCell = "Get Current Directory",
         .Description = Prefixed("Into Variable : ", &TFTPScriptIntoVariable::VariableName),
         .DialogCaption = "Get Current Directory into Variable",
         .RemoteLabel = "Variable:",
         .Remote = FieldOf(&TFTPScriptIntoVariable::VariableName)},
        {.Type = &ChangeDir::StaticClassInfo(),
         .ButtonName = "btnChangeDir",
         .ButtonCaption = "Change Directory",
         .NewItemCell = "Change Directory",
         .NewDescription = "To : ",
         .ItemCell = "Change Directory",
         .Description = Prefixed("To : ", &TFTPScriptRemoteDir::RemoteDir),
         .DialogCaption = "Change Directory",
         .RemoteLabel = "Remote Dir:",
         .Remote = FieldOf(&TFTPScriptRemoteDir::RemoteDir)},
        {.Type = &TFTPScriptChangeDirUp::StaticClassInfo(),
         .ButtonName = "btnChangeUp",
         .ButtonCaption = "Change Up",
         .NewItemCell = "Change Directory Up",
         .ItemCell = "Change Directory Up",
         .Description = [](TFTPScriptItem&) { return QString(); }},
        {.Type = &ListDir::StaticClassInfo(),
         .ButtonName = "btnListDir",
         .ButtonCaption = "List Directory",
         .NewItemCell = "List Directory ",
         .NewDescription = "Directory : ",
         .ItemCell = "List Directory",
         .Description = Prefixed("Into Variable : ", &TFTPScriptIntoVariable::VariableName),
         .DialogCaption = "List Directory into Variable",
         .RemoteLabel = "Variable:",
         .Remote = FieldOf(&TFTPScriptIntoVariable::VariableName)},
        dirKind(MakeDir::StaticClassInfo(), "btnCreateDir", "Create Directory", "Create Directory", "Create Directory"),
        dirKind(DeleteDir::StaticClassInfo(), "btnDeleteDir", "Delete Directory", "Delete Directory",
                "Delete Directory"),
        {.Type = &DeleteFile::StaticClassInfo(),
         .ButtonName = "btnDeleteFile",
         .ButtonCaption = "Delete File",
         .NewItemCell = "Delete File",
         .NewDescription = "File : ",
         .ItemCell = "Delete File",
         .Description = Prefixed("File : ", &TFTPScriptRemoteFile::RemoteFile),
         .DialogCaption = "Delete File",
         .RemoteLabel = RemoteFileLabel,
         .Remote = FieldOf(&TFTPScriptRemoteFile::RemoteFile)},
        {.Type = &Rename::StaticClassInfo(),
         .ButtonName = "btnRenameFile",
         .ButtonCaption = "Rename File",
         .NewItemCell = "Rename File",
         .NewDescription = "From : : To :",
         .ItemCell = "Rename File",
         .Description = FromTo<Rename>(&Rename::RemoteFile, &Rename::NewName),
         .DialogCaption = "Rename File",
         .RemoteLabel = "FileName:",
         .Remote = FieldOf(&TFTPScriptRemoteFile::RemoteFile),
         .LocalLabel = "New Name:",
         .Local = FieldOf(&Rename::NewName)},
        {.Type = &Download::StaticClassInfo(),
         .ButtonName = "btnDownloadFile",
         .ButtonCaption = "Download File",
         .NewItemCell = "Download File",
         .NewDescription = "From : : To :",
         .ItemCell = "Download File",
         .Description = FromTo<Download>(&Download::RemoteFile, &Download::LocalFile),
         .DialogCaption = "Download File ",
         .RemoteLabel = RemoteFileLabel,
         .Remote = FieldOf(&TFTPScriptRemoteFile::RemoteFile),
         .LocalLabel = LocalFileLabel,
         .Local = FieldOf(&Upload::LocalFile),
         .LocalBrowse = true},
        {.Type = &Upload::StaticClassInfo(),
         .ButtonName = "btnUploadFile",
         .ButtonCaption = "Upload File",
         .NewItemCell = "Upload File",
         .NewDescription = "From : : To :",
         .ItemCell = "Upload File",
         .Description = FromTo<Upload>(&Upload::LocalFile, &Upload::RemoteFile),
         .DialogCaption = "Upload File ",
         .RemoteLabel = RemoteFileLabel,
         .Remote = FieldOf(&TFTPScriptRemoteFile::RemoteFile),
         .LocalLabel = LocalFileLabel,
         .Local = FieldOf(&Upload::LocalFile),
         .LocalBrowse = true,
         .CompareFileSize = true},
        {.Type = &Size::StaticClassInfo(),
         .ButtonName = "btnGetFileSize",
         .ButtonCaption = "Get File Size",
         .NewItemCell = "Get File Size Variable",
         .NewDescription = "Into Variable: ",
         .ItemCell = "Get File Size",
         .Description = Prefixed("Into Variable : ", &Size::VariableName),
         .DialogCaption = "Get File Size Variable",
         .RemoteLabel = RemoteFileLabel,
         .Remote = FieldOf(&TFTPScriptRemoteFile::RemoteFile),
         .LocalLabel = "Variable:",
         .Local = FieldOf(&Size::VariableName)},
    };
}

} // namespace

const std::vector<TFtpScriptItemKind>& FtpScriptItemKinds()
{
    // Built once, at the first call, and not changed after that, so references to its entries stay
    // valid until the program ends.
    static const std::vector<TFtpScriptItemKind> kinds = MakeKinds();
    return kinds;
}

const TFtpScriptItemKind& FtpScriptItemKindOf(const TFTPScriptItem& item)
{
    // IsKindOf compares the addresses of class information, so an item of a class derived from a
    // listed one does not match.
    for (const TFtpScriptItemKind& kind : FtpScriptItemKinds())
        if (kind.IsKindOf(item))
            return kind;
    // A new item class needs an entry in MakeKinds, or its items end up here.
    throw Exception("No page knows the FTP script item " + item.ClassInfo().Name);
}

} // namespace Quillax

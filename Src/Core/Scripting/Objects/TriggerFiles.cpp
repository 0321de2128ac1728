/*
 * Keeps a list of file modifications that scripts can read, filled from an XML file, from a build
 * context or one item at a time through `Add`. Both loads gather their items in a local vector and
 * take the mutex only to put it in place, so a reader on another thread sees the old list or the
 * new one, but no half-filled one. Items do not change once made, so one that `GetItem` has handed
 * out stays usable after a reload or `Clear`.
 */
#include "Core/Scripting/Objects/TriggerFiles.h"

#include "Core/Object/IoC.h"
#include "Core/Scripting/BuildContext/VeltraneContext.h"
#include "Core/Utils/Xml.h"
#include "Platform/Files/FileStatus.h"

namespace Quillax {
namespace {

// One modification. Its fields are const, so the getters need no lock although items are shared
// between threads.
class TJQTriggerFileInfo : public TJQInterfacedDispatchWrapper, public IJQTriggerFileInfo {
    QUILLAX_CLASS(TJQTriggerFileInfo, TObject);

public:
    struct TFields {
        // The order matters: `ReadItem`, `Add` and `LoadFromBuildContext` fill these by position,
        // and since all are strings, a swapped pair would still compile.
        QString FileName, Version, Action, UserName, Comment;
    };

    explicit TJQTriggerFileInfo(TFields fields) : FFields(std::move(fields)) {}

    QString GetFileName() const override { return FFields.FileName; }
    QString GetVersion() const override { return FFields.Version; }
    QString GetUserName() const override { return FFields.UserName; }
    QString GetComment() const override { return FFields.Comment; }
    QString GetAction() const override { return FFields.Action; }
    QString ToString() const override
    {
        // The version is left out. An empty field keeps its separator: "a.txt", "edit", no user
        // and "fix" give "a.txt|edit||fix".
        return QStringList{FFields.FileName, FFields.Action, FFields.UserName, FFields.Comment}.join(u'|');
    }
    QString GetAsXML() const override;

private:
    const TFields FFields;
};

void TJQTriggerFileInfo::Describe(TClassBuilder<Self>& type)
{
    type.Method("ToString", &Self::ToString);
    type.Property("FileName", &Self::GetFileName);
    type.Property("Version", &Self::GetVersion);
    type.Property("UserName", &Self::GetUserName);
    type.Property("Comment", &Self::GetComment);
    type.Property("Action", &Self::GetAction);
}

QString TJQTriggerFileInfo::GetAsXML() const
{
    const auto value = [](const QString& type, const QString& text) -> QString {
        // An empty field gives no element at all. `ReadItem` turns a missing element back into an
        // empty string, so both directions agree.
        return text.isEmpty() ? QString() : "<value type=\"" + type + "\">" + EscapeForXML(text, false) + "</value>";
    };
    return "<FileModificationItem name=\"" + EscapeForXML(FFields.FileName, true) + "\"><values>" +
           value("Version", FFields.Version) + value("Action", FFields.Action) + value("User", FFields.UserName) +
           value("Comment", FFields.Comment) + "</values></FileModificationItem>";
}

TRef<IJQTriggerFileInfo> NewItem(TJQTriggerFileInfo::TFields fields)
{
    return Create<TJQTriggerFileInfo>(std::move(fields));
}

TRef<IJQTriggerFileInfo> ReadItem(const TXmlNode& element)
{
    const std::vector<TXmlNode> values = element.Child(u"values").Elements(u"value");
    const auto value = [&](QStringView type) {
        // With several values of the same type the first one wins; a type that is absent gives an
        // empty string.
        const auto found =
            std::ranges::find_if(values, [&](const auto& each) { return each.Attribute(u"type") == type; });
        return found == values.end() ? QString() : Trim(found->Text());
    };
    return NewItem(
        {element.Attribute(u"name"), value(u"Version"), value(u"Action"), value(u"User"), value(u"Comment")});
}

} // namespace

void TJQTriggerFiles::Describe(TClassBuilder<Self>& type)
{
    type.Method("Item", &Self::GetItem, {"Index"});
    type.Property("Count", &Self::GetCount);
    type.Method("ToString", &Self::ToString);
    type.Property("FileName", &Self::GetFileName);
    type.Property("TriggerName", &Self::GetTriggerName);
}

int TJQTriggerFiles::GetCount() const
{
    const std::lock_guard lock(FMutex);
    return int(FItems.size());
}

TRef<IJQTriggerFileInfo> TJQTriggerFiles::GetItem(int index) const
{
    const std::lock_guard lock(FMutex);
    // An index out of range gives null, not an exception: with 3 items, 0 to 2 are valid and 3
    // gives null. The list may shrink between a caller's `GetCount` and this call, so a null has
    // to be expected even inside a counted loop.
    return index >= 0 && index < int(FItems.size()) ? FItems[index] : nullptr;
}

QString TJQTriggerFiles::GetFileName() const
{
    const std::lock_guard lock(FMutex);
    return FFileName;
}

QString TJQTriggerFiles::GetTriggerName() const
{
    const std::lock_guard lock(FMutex);
    return FTriggerName;
}

QString TJQTriggerFiles::ToString() const
{
    const std::lock_guard lock(FMutex);
    QString text;
    // Each item ends with a line break, the last one too.
    for (const auto& item : FItems)
        text += item->ToString() + CRLF;
    return text;
}

void TJQTriggerFiles::Add(const QString& fileName, const QString& version, const QString& comment,
                          const QString& action, const QString& userName)
{
    const std::lock_guard lock(FMutex);
    FItems.push_back(NewItem({fileName, version, action, userName, comment}));
}

void TJQTriggerFiles::Replace(TItems items)
{
    const std::lock_guard lock(FMutex);
    // Replaces the items alone; the file name and the trigger name keep their values.
    FItems = std::move(items);
}

void TJQTriggerFiles::Clear()
{
    const std::lock_guard lock(FMutex);
    FItems.clear();
    FFileName.clear();
    FTriggerName.clear();
}

bool TJQTriggerFiles::LoadFromFile(const QString& fileName)
{
    // A missing file leaves the current list as it is, whereas one that cannot be parsed empties
    // it. Both answer false.
    if (!FileExists(fileName))
        return false;
    TXmlDocument document;
    try {
        document = TXmlDocument::FromFile(fileName);
    } catch (const EXmlParseError&) {
        Replace({});
        return false;
    }

    TItems items;
    for (const TXmlNode& element : document.SelectNodes("TriggerOutput/ArrayOfModifications/FileModificationItem"))
        items.push_back(ReadItem(element));
    // Parsing is over by now, so the lock is held briefly, and the items and both names change
    // together. `Replace` would not do here: it takes the same mutex, which is not recursive.
    const std::lock_guard lock(FMutex);
    FItems = std::move(items);
    FFileName = fileName;
    // The present name is passed along as the fallback for a root element without the attribute.
    FTriggerName = document.Root().Attribute(u"TriggerName", FTriggerName);
    return true;
}

void TJQTriggerFiles::LoadFromBuildContext(const IVeltraneContext* context)
{
    if (!context)
        return;
    TItems items;
    for (const auto& changeSet : *context->GetBuild()->ChangeSets) {
        const TJQVeltraneContextUser& user = *changeSet->User;
        const QString userName = user.FullName.isEmpty() ? user.Name : user.FullName;
        // One item per file, with the ID, user and comment of its change set repeated: change sets
        // of 3 and 2 files give 5 items. A file that occurs in both is listed twice.
        for (const auto& file : *changeSet->Files)
            items.push_back(NewItem({file->RelativePathToFile, changeSet->RepoChangeSetID, file->ActionName, userName,
                                     changeSet->Comment}));
    }
    Replace(std::move(items));
}

TRef<IJQTriggerFiles> TriggerFiles()
{
    return TCoreIoC::Resolve<IJQTriggerFiles>();
}

} // namespace Quillax

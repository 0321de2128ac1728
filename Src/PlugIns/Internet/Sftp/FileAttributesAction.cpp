#include "PlugIns/Internet/Sftp/FileAttributesAction.h"

#include "Platform/Files/FileStatus.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Time/DateTime.h"

#include <unordered_map>

namespace Quillax {

namespace {

const char* const AttributeNames[] = {"allocation size",
                                      "last access time",
                                      "last attribute change time",
                                      "creation time",
                                      "is directory",
                                      "file type",
                                      "group id",
                                      "group name",
                                      "group execute",
                                      "group read",
                                      "group write",
                                      "link count",
                                      "mime type",
                                      "last modified time",
                                      "other execute",
                                      "other read",
                                      "other write",
                                      "owner id",
                                      "owner name",
                                      "size",
                                      "sticky bit",
                                      "text hint",
                                      "user id",
                                      "untranslated name",
                                      "user execute",
                                      "user read",
                                      "user write"};

TDateTime LocalTime(std::int64_t seconds)
{
    return FileTimeToDateTime(std::chrono::system_clock::time_point(std::chrono::seconds(seconds)));
}

/// The value of an attribute, nothing when the server did not send its group.
std::optional<TVariant> ValueOf(const TSftpAttributes& a, TSFTPAttribute attribute)
{
    using A = TSFTPAttribute;
    const auto bit = [&](std::uint32_t mask) -> std::optional<TVariant> {
        return a.Permissions ? std::optional<TVariant>((*a.Permissions & mask) != 0) : std::nullopt;
    };
    const auto time = [](const std::optional<std::int64_t>& seconds) -> std::optional<TVariant> {
        return seconds ? std::optional<TVariant>(LocalTime(*seconds)) : std::nullopt;
    };
    const auto number = [](const auto& value) -> std::optional<TVariant> {
        return value ? std::optional<TVariant>(std::int64_t(*value)) : std::nullopt;
    };
    const auto text = [](const std::optional<QString>& value) -> std::optional<TVariant> {
        return value ? std::optional<TVariant>(*value) : std::nullopt;
    };
    switch (attribute) {
    case A::AllocationSize:
        return number(a.AllocationSize);
    case A::AccessTime:
        return time(a.AccessTime);
    case A::ChangeAttrTime:
        return time(a.ChangeTime);
    case A::CreateTime:
        return time(a.CreateTime);
    case A::Directory:
        return TVariant(a.IsDirectory());
    case A::FileType:
        return TVariant(int(a.Type) - 1);
    case A::GroupID:
        return number(a.GroupId);
    case A::GroupName:
        return text(a.Group);
    case A::GroupExecute:
        return bit(010);
    case A::GroupRead:
        return bit(040);
    case A::GroupWrite:
        return bit(020);
    case A::LinkCount:
        return number(a.LinkCount);
    case A::MimeType:
        return text(a.MimeType);
    case A::ModifiedTime:
        return time(a.ModifyTime);
    case A::OtherExecute:
        return bit(01);
    case A::OtherRead:
        return bit(04);
    case A::OtherWrite:
        return bit(02);
    case A::OwnerID:
    case A::UserID:
        return number(a.OwnerId);
    case A::Owner:
        return text(a.Owner);
    case A::Size:
        return number(a.Size);
    case A::StickyBit:
        return bit(01000);
    case A::TextHint:
        return number(a.TextHint);
    case A::UntranslatedName:
        return text(a.UntranslatedName);
    case A::UserExecute:
        return bit(0100);
    case A::UserRead:
        return bit(0400);
    case A::UserWrite:
        return bit(0200);
    }
    return std::nullopt;
}

QString TextOf(const TVariant& value)
{
    if (value.Type() == VT_BOOL)
        return value.ToBool() ? "True" : "False";
    if (value.Type() == VT_DATE)
        return DateTimeToStr(value.ToDateTime());
    return value.ToString();
}

} // namespace

QString SftpAttributeName(TSFTPAttribute attribute)
{
    return AttributeNames[int(attribute)];
}

std::optional<TSFTPAttribute> SftpAttributeOfName(const QString& name)
{
    static const auto byName = [] {
        std::unordered_map<QString, TSFTPAttribute> names;
        for (int index = 0; index < int(std::size(AttributeNames)); ++index)
            names.emplace(AttributeNames[index], TSFTPAttribute(index));
        return names;
    }();
    const auto found = byName.find(name.toLower());
    return found == byName.end() ? std::nullopt : std::optional(found->second);
}

void TSFTPFileAttributesAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.sftp.file.attributes").ActionName("SFTP File Attributes").Help(0, "Plugins/SFTP.html");
    type.Publish("AutoReConnect").Default(false);
    type.Property("RemoteFile", &Self::RemoteFile);
    type.Property("AttributeVariablePairs", &Self::AttributeVariablePairs).Hidden();
    type.Property("FailOnVariableSetErrors", &Self::FailOnVariableSetErrors).Default(false);
    type.Property("FailOnAttributeGetErrors", &Self::FailOnAttributeGetErrors).Default(false);
}

QString TSFTPFileAttributesAction::GetFormattedDescription() const
{
    return GetActionName() + " - [" + RemoteFile + "]";
}

bool TSFTPFileAttributesAction::DoSFTPOperation(ISFTPConnectionObject& connection)
{
    const QString file = ExpandRequired("RemoteFile", RemoteFile).Value;
    try {
        return ProcessAttributes(connection.RetrieveAttributes(file));
    } catch (const Exception& error) {
        return Fail(error.Message());
    }
}

bool TSFTPFileAttributesAction::ProcessAttributes(const TSftpAttributes& attributes)
{
    bool result = true;
    for (int index = 0; index < AttributeVariablePairs.Count(); ++index) {
        const QString line = AttributeVariablePairs[index];
        const qsizetype equals = line.indexOf(u'=');
        const QString name = equals < 0 ? line : line.left(equals);
        const QString variable = equals < 0 ? QString() : line.mid(equals + 1);
        if (variable.isEmpty())
            continue;
        const auto attribute = SftpAttributeOfName(name);
        if (!attribute)
            throw Exception("Error in _StrToAttr for : " + name + " : Attribute name not found");
        if (result)
            result = ProcessAttribute(attributes, *attribute, variable);
    }
    return result;
}

bool TSFTPFileAttributesAction::ProcessAttribute(const TSftpAttributes& attributes, TSFTPAttribute attribute,
                                                 const QString& variable)
{
    if (!IsVariableDefined(variable)) {
        const QString text = "Variable [" + variable + "] not defined";
        if (FailOnVariableSetErrors)
            return Fail(text);
        LogWarning(text);
        return true;
    }
    const QString name = SftpAttributeName(attribute);
    const auto value = ValueOf(attributes, attribute);
    if (!value) {
        const QString text = "Attribute [" + name + "] is not available";
        if (FailOnAttributeGetErrors)
            return Fail(text);
        LogInfo(text);
        return true;
    }
    SetVariable(variable, *value);
    const QString shown = attribute == TSFTPAttribute::AccessTime ? QString("AccessTime") : name;
    LogInfo("Variable [" + variable + "] set to attribute [" + shown + "] : " + ShownEscaped(TextOf(*value)));
    return true;
}

} // namespace Quillax

#pragma once

#include "PlugIns/Internet/Sftp/BaseAction.h"
#include "Platform/Text/StringList.h"

namespace Quillax {

QUILLAX_ENUM(TSFTPAttribute, AllocationSize, AccessTime, ChangeAttrTime, CreateTime, Directory, FileType, GroupID,
             GroupName, GroupExecute, GroupRead, GroupWrite, LinkCount, MimeType, ModifiedTime, OtherExecute, OtherRead,
             OtherWrite, OwnerID, Owner, Size, StickyBit, TextHint, UserID, UntranslatedName, UserExecute, UserRead,
             UserWrite);

/// The lower-case name of an attribute, as the pairs of the action name it.
QString SftpAttributeName(TSFTPAttribute attribute);
/// The attribute of a name in any letter case; nothing when there is none.
std::optional<TSFTPAttribute> SftpAttributeOfName(const QString& name);

/// Reads the attributes of one remote entry into variables, as its lines "attribute=variable" ask.
class TSFTPFileAttributesAction : public TSFTPBaseAction {
    QUILLAX_CLASS(TSFTPFileAttributesAction, TSFTPBaseAction);

public:
    QString RemoteFile;
    TStrings AttributeVariablePairs;
    bool FailOnVariableSetErrors = false;
    bool FailOnAttributeGetErrors = false;

    QString GetFormattedDescription() const override;

protected:
    bool DoSFTPOperation(ISFTPConnectionObject& connection) override;

private:
    bool ProcessAttributes(const TSftpAttributes& attributes);
    bool ProcessAttribute(const TSftpAttributes& attributes, TSFTPAttribute attribute, const QString& variable);
};

} // namespace Quillax

/*
 * Checks what the package registers for SFTP with the action service: names, order, category,
 * picture and property pages. The test walks the categories, keeps the types whose stored name
 * starts with "action.sftp.", and compares the collected names with StoredNames at the end. An
 * action added, dropped or moved therefore needs the same change in that list.
 */
#include "Core/ActionBase/ActionService.h"
#include "Support/Host.h"
#include "Support/Test.h"

namespace Quillax::Test {
namespace {

/// The SFTP actions' stored names, in the order of the package's table.
const QStringList StoredNames{
    "action.sftp.connect",          "action.sftp.disconnect",       "action.sftp.checkconnected",
    "action.sftp.directory.create", "action.sftp.fileset.upload",   "action.sftp.file.upload",
    "action.sftp.files.upload",     "action.sftp.file.download",    "action.sftp.files.download",
    "action.sftp.file.remove",      "action.sftp.files.remove",     "action.sftp.file.rename",
    "action.sftp.files.list",       "action.sftp.space.query",      "action.sftp.home.query",
    "action.sftp.remotefile.copy",  "action.sftp.directory.remove", "action.sftp.file.attributes",
    "action.sftp.symlink.create"};

TEST(SftpRegistration, ListsTheActionsInTableOrderWithAPictureAndPagesEach)
{
    UseStudio();
    UsePackage("JQInternetActions");
    QStringList names;
    for (const TBuildActionCategory& category : ActionService()->GetCategories())
        for (const auto& type : category.Actions)
            if (type->ActionClass->SerializeName.startsWith("action.sftp.")) {
                EXPECT_EQ(category.Name, "Internet");
                names.append(type->ActionClass->SerializeName);
                // Index 0 is a picture like any other; a negative index fails.
                EXPECT_GE(ActionService()->GetImageIndexByClass(*type->ActionClass), 0) << type->ActionClass->Name;
                // Compares two truths: the space query must have no pages, and every other action
                // at least one.
                EXPECT_EQ(ActionService()->GetActionPropertyPages(*type->ActionClass).empty(),
                          type->ActionClass->SerializeName == "action.sftp.space.query")
                    << type->ActionClass->Name;
            }
    // Joined to one text, so that a missing, extra or misplaced name shows in a single message.
    EXPECT_EQ(names.join(u'\n'), StoredNames.join(u'\n'));
}

} // namespace
} // namespace Quillax::Test

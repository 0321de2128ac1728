/*
 * Checks what the file package registers: the stored names in their exact order, and the pictures
 * and property pages that come with them. Both tests walk the list from RegisteredClasses. The
 * first runs as a console and expects no pages; the second calls UseStudio before it asks for any.
 */
#include "Core/ActionBase/Action.h"
#include "Core/ActionBase/ActionService.h"
#include "Support/Run.h"

namespace Quillax::Test {
namespace {

/// The package's stored names, in the order of their registration.
const QStringList StoredNames{
    "action.file.exists",
    "action.directory.create",
    "action.directory.delete",
    "action.directory.move",
    "action.directory.clean",
    "action.file.delete",
    "action.file.copy",
    "action.file.move",
    "action.file.attributes",
    "action.iterator.file",
    "action.iterator.folder",
    "action.ini.read",
    "action.ini.write",
    "action.ini.erasesection",
    "action.script.run",
    "action.file.touch",
    "action.program.execute",
    "action.command.execute",
    "action.file.concat",
    "action.disk.freespace",
    "action.datetime.get",
    "action.datetime.diff",
    "action.registry.read",
    "action.registry.set",
    "action.registry.delete",
    "action.file.rename",
    "action.text.create",
    "action.text.write",
    "action.file.size",
    "action.com.ifregistered",
    "action.xcopy",
    "action.robocopy.copy",
    "action.robocopy.job",
    "action.robocopy.move",
    "action.robocopy.mirror",
    "action.text.read",
    "action.iterator.text",
    "action.iterator.ini",
    "action.file.versioninfo",
    "action.iterator.list",
    "action.file.crc32",
    "action.file.md5",
    "action.file.hash",
    "action.shell.execute",
    "action.text.replace",
    "action.variables.save",
    "action.variables.load",
    "action.text.find",
    "action.file.compare",
    "action.variables.log",
    "action.process.close",
    "action.fileset.copymove",
    "action.variables.replace",
    "action.random",
    "action.text.sort",
    "action.text.getline",
    "action.image.manipulate",
    "action.image.jpegtransform",
    "action.mutex",
};

// Gives the classes in the order of registration, on which the comparison of names relies.
std::vector<const TClassInfo*> RegisteredClasses()
{
    return RegisteredActionClasses("JQFile");
}

TEST(FilePackage, RegistersItsActionsInOrderAndNoPagesForAConsole)
{
    QStringList names;
    for (const TClassInfo* type : RegisteredClasses()) {
        names.append(type->SerializeName);
        EXPECT_TRUE(ActionService()->GetActionPropertyPages(*type).empty()) << type->Name;
    }
    // Joined with one name to a line, the lists fail as text, so the message shows which lines
    // differ. A name that is missing, added or moved fails alike, so a new action needs its entry
    // at the matching place in StoredNames.
    EXPECT_EQ(names.join(u'\n'), StoredNames.join(u'\n'));
}

TEST(FilePackage, GivesAStudioAPictureAndPagesForEachAction)
{
    UseStudio();
    for (const TClassInfo* type : RegisteredClasses()) {
        // Index 0 is a valid picture; only a negative index counts as none.
        EXPECT_GE(ActionService()->GetImageIndexByClass(*type), 0) << type->Name;
        // Comparing the two truth values checks both directions: action.script.run must have no
        // pages, and every other action must have at least one.
        EXPECT_EQ(ActionService()->GetActionPropertyPages(*type).empty(), type->SerializeName == "action.script.run")
            << type->Name;
    }
}

} // namespace
} // namespace Quillax::Test

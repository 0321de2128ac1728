#include "Core/Actions/Action.h"
#include "Core/Actions/ActionService.h"
#include "Core/Options/OptionsService.h"
#include "Support/Run.h"

namespace Quillax::Test {
namespace {

/// The FTP actions on named connections, in the order of the palette.
const QStringList FtpNames{
    "action.ftp.connect",    "action.ftp.upload.file",  "action.ftp.file.download", "action.ftp.changedir",
    "action.ftp.changeup",   "action.ftp.remotdir.get", "action.ftp.dir.list",      "action.ftp.file.getsize",
    "action.ftp.dir.create", "action.ftp.dir.delete",   "action.ftp.file.delete",   "action.ftp.file.rename",
    "action.ftp.noop",       "action.ftp.connection.check", "action.ftp.disconnect", "action.ftp.waitforfile",
    "action.ftp.sendcmd",    "action.ftp.mirror",
};

std::vector<const TClassInfo*> RegisteredFtpClasses()
{
    struct TListener : TObject, IActionRegistrationNotifier {
        void ActionTypeRegistered(const TJQActionTypeData& type) override
        {
            if (type.ActionClass->SerializeName.startsWith("action.ftp."))
                Classes.push_back(type.ActionClass);
        }
        void ActionTypeRemoved(const QString&) override {}

        std::vector<const TClassInfo*> Classes;
    };
    UseCore();
    const auto listener = Create<TListener>();
    ActionService()->AddRegistrationNotifier(listener, false);
    UsePackage("JQInternetActions");
    return listener->Classes;
}

QStringList NamesOf(const std::vector<const TClassInfo*>& classes)
{
    QStringList names;
    for (const TClassInfo* type : classes)
        names.append(type->SerializeName);
    return names;
}

TEST(InternetPackage, RegistersTheFtpActionsInOrderAndNoPagesForAConsole)
{
    const auto classes = RegisteredFtpClasses();
    EXPECT_EQ(NamesOf(classes).join(u'\n'), FtpNames.join(u'\n'));
    for (const TClassInfo* type : classes)
        EXPECT_TRUE(ActionService()->GetActionPropertyPages(*type).empty()) << type->Name;
    EXPECT_TRUE(OptionsService()->GetOptions("Internet", "FTP Options"));
}

TEST(InternetPackage, GivesAStudioAPictureAndPagesForEachFtpAction)
{
    UseStudio();
    for (const TClassInfo* type : RegisteredFtpClasses()) {
        EXPECT_GE(ActionService()->GetImageIndexByClass(*type), 0) << type->Name;
        EXPECT_FALSE(ActionService()->GetActionPropertyPages(*type).empty()) << type->Name;
    }
}

} // namespace
} // namespace Quillax::Test

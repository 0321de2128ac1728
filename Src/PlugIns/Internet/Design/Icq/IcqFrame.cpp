/*
 * Builds the page of the ICQ action, with the login above and the message below, and registers it.
 */
#include "Core/Design/Page.h"
#include "PlugIns/Internet/Design/Registration.h"
#include "PlugIns/Internet/Icq/IcqAction.h"

namespace Quillax {

namespace {

class TICQFrame : public TActionPage {
public:
    TICQFrame() : TActionPage("Send ICQ Message")
    {
        using T = TICQAction;
        Group("Login info");
        Edit("txtICQ", &T::ICQNumber).Label("ICQ number :");
        Password("txtPassword", &T::Cookie).Label("Password :");
        Edit("txtServer", &T::Server).Label("ICQ login server :");
        SpinEdit("spPort", &T::Port, 0, 9999999).Label("Server port :");

        Group("ICQ Message ");
        // The choice is stored as a bool: false sends to ICQ numbers, true sends SMSs. Both
        // choices share the one memo below, so ToICQNumber holds the receivers in either case.
        auto& to = RadioGroup(&T::SendSMS);
        to.Add("rbToICQ", "To ICQs :", false);
        to.Add("rbToSMS", "Send SMSs to :", true);
        Memo("txtToICQ", &T::ToICQNumber);
        Note("One per line");
        Memo("txtMessage", &T::TheMessage).Label("Message :");
    }
};

} // namespace

void RegisterIcqDesign()
{
    RegisterPages<TICQAction, TICQFrame>();
}

} // namespace Quillax

#pragma once

// What the pages of the FTP actions share: the list of the project's FTP connections, the server and login controls,
// and the proxy frame from which the proxy pages of the internet actions derive.

#include "Core/Design/Page.h"

namespace Quillax {

/// The names of the project's FTP connections, as the studio has them.
QStringList FtpConnectionNames();

/// The connection drop-down "cbConnection". Where the action names none and the project has exactly one, that one
/// is chosen (`firstOfAny`: the first of any number).
TComboControl& ConnectionPicker(TFormBuilder& form, const TTextBinding& binding, bool firstOfAny = false);

/// The bindings of a server and login page.
struct TServerLoginBindings {
    TFlagBinding UseGlobal;
    TTextBinding Host;
    TNumberBinding Port;
    TTextBinding User;
    TTextBinding Password;
};

/// "Use global FTP options" with host, port, user and password, which take the global values when it is checked and
/// are then greyed. Answers the condition under which the action's own values are edited.
TWhen ServerLoginControls(TFormBuilder& form, const TServerLoginBindings& bindings);

/// The bindings of a proxy page.
struct TProxyBindings {
    TFlagBinding UseProxy;
    TTextBinding Server;
    TNumberBinding Port;
    TTextBinding User;
    TTextBinding Password;
    /// None: the proxy-type controls stay hidden.
    TAnyBinding ProxyType = {};
};

/// "Use proxy server" with server, port (0 to 65000, 80 on a new form), user and password; the proxy type
/// ("None" to "Transparent") only where the action has one.
class TInternetProxyFrame : public TActionPage {
public:
    explicit TInternetProxyFrame(const QString& pageName = "Unknown", const TProxyBindings& bindings = {});
};

} // namespace Quillax

#include "PlugIns/Internet/Design/Ftp/FtpPageParts.h"

#include "Core/Interfaces/ProjectObjects.h"
#include "Core/ProjectObjects/ProjectObjectList.h"
#include "PlugIns/Internet/Ftp/Client/FtpConnectObject.h"
#include "PlugIns/Internet/Ftp/Options/FtpOptions.h"

namespace Quillax {

QStringList FtpConnectionNames()
{
    QStringList names;
    const auto service = JQProjectObjectDesignServices();
    if (!service)
        return names;
    if (const auto list = service->GetObjectList(FTPConnectionCategory))
        for (const auto& object : list->Objects())
            if (SameText(object->GetCategory(), FTPConnectionCategory))
                names.append(object->GetName());
    return names;
}

TComboControl& ConnectionPicker(TFormBuilder& form, const TTextBinding& binding, bool firstOfAny)
{
    auto& picker = form.DropDown("cbConnection", binding).ItemsFrom(FtpConnectionNames).Label("Connection");
    form.AfterRead([&picker, firstOfAny] {
        const QStringList names = FtpConnectionNames();
        if (picker.Text().isEmpty() && (names.size() == 1 || (firstOfAny && !names.isEmpty())))
            picker.SetText(names.first());
    });
    // A choice made for the user counts as read, not as edited; the action still gets it.
    form.AfterWrite([&form, &picker, binding] {
        TObject& action = form.Subject<TObject>();
        if (binding.Get(action).toString().isEmpty() && !picker.Text().isEmpty())
            binding.Set(action, picker.Text());
    });
    return picker;
}

TWhen ServerLoginControls(TFormBuilder& form, const TServerLoginBindings& bindings)
{
    auto& global = form.CheckBox("chkGlobalOpt", "Use global FTP options", bindings.UseGlobal);
    // The groups would end a panel, so each control follows the switch itself.
    const TWhen own = !TWhen(global);
    form.Group("FTP server");
    auto& host = form.Edit("txtHost", bindings.Host).Label("Host :").Hint("FTP Host").EnabledBy(own);
    auto& port = form.SpinEdit("spPort", bindings.Port, 0, 65535).Label("Port :").EnabledBy(own);
    form.Group("Authentication");
    auto& user = form.Edit("txtUser", bindings.User).Label("User :").Hint("User Name").EnabledBy(own);
    auto& password = form.Password("txtPassword", bindings.Password).Label("Password :").EnabledBy(own);
    global.OnChange([global = &global, host = &host, port = &port, user = &user, password = &password] {
        if (!global->IsChecked())
            return;
        const auto options = FTPOptions();
        host->SetText(options->GetFTPServer());
        port->SetNumber(options->GetFTPPort());
        user->SetText(options->GetFTPUser());
        password->SetText(options->GetFTPPassword());
    });
    return own;
}

TInternetProxyFrame::TInternetProxyFrame(const QString& pageName, const TProxyBindings& bindings)
    : TActionPage(pageName)
{
    Group("Proxy");
    CheckBox("chkUseProxy", "Use proxy server", bindings.UseProxy);
    Edit("txtServer", bindings.Server).Label("Server : ");
    SpinEdit("spinPort", bindings.Port, 0, 65000).Label("Port :").SetNumber(80);
    Edit("txtUsername", bindings.User).Label("Username :");
    Password("txtPassword", bindings.Password).Label("Password :");
    auto& type =
        DropDown("cboProxyType", bindings.ProxyType, {"None", "UserSite", "Site", "Open", "UserPass", "Transparent"})
            .Label("Proxy type :");
    type.SetIndex(0);
    if (!bindings.ProxyType.Get)
        type.Hidden();
}

} // namespace Quillax

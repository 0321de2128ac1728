#include "PlugIns/Internet/Design/Ftp/FtpPageParts.h"

#include "Core/Interfaces/ProjectObjects.h"
#include "Core/ProjectObjects/ProjectObjectList.h"
#include "PlugIns/Internet/Ftp/Client/FtpConnectObject.h"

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

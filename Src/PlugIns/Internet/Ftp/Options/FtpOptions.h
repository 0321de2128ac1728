#pragma once

// The machine-wide FTP defaults: server, port, user and password, which the actions with a global-options switch use.

#include "Core/Options/OptionsObject.h"

namespace Quillax {

class TJQFTPOptions : public TJQOptionsObject {
    QUILLAX_CLASS(TJQFTPOptions, TJQOptionsObject);

public:
    TJQFTPOptions()
        : TJQOptionsObject({.Category = "Internet", .Name = "FTP Options", .Key = "FTP", .OldKey = "Internet"})
    {}

    QString GetFTPServer() const { return FFTPServer; }
    int GetFTPPort() const { return FFTPPort; }
    QString GetFTPUser() const { return FFTPUser; }
    QString GetFTPPassword() const { return FFTPPassword; }
    /// Each marks the options modified only when the value changes.
    void SetFTPServer(const QString& value) { Change(FFTPServer, value); }
    void SetFTPPort(int value) { Change(FFTPPort, value); }
    void SetFTPUser(const QString& value) { Change(FFTPUser, value); }
    void SetFTPPassword(const QString& value) { Change(FFTPPassword, value); }

private:
    template <class T>
    void Change(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        SetModified(true);
    }

    QString FFTPServer;
    int FFTPPort = 21;
    QString FFTPUser;
    QString FFTPPassword; ///< In the store only encrypted.
};

using IJQFTPOptions = TJQFTPOptions;

void RegisterFTPOptions();
/// The registered object; defaults where the package has not registered it.
TRef<IJQFTPOptions> FTPOptions();

} // namespace Quillax

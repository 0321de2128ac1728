#pragma once

// What the disc actions share: the alias of the drive that they use, which becomes an open drive before the
// action's work and is released after it, and the lock that keeps two of them from running at once.

#include "Core/Actions/Action.h"
#include "PlugIns/CDBurner2/DiscKit.h"
#include "Platform/Text/StringList.h"

namespace Quillax {

class TJQCDBurnerBaseAction : public TJQAction {
    QUILLAX_CLASS(TJQCDBurnerBaseAction, TJQAction);

public:
    TJQCDBurnerBaseAction();

    /// The burner alias. Each action publishes those of these that it uses.
    QString CDBurner;
    /// File-selection lines.
    TStrings FileListStr;
    bool CloseDisc = false;
    bool TestWrite = false;
    bool JolietFS = true;
    bool UDFFS = false;
    bool EjectAfter = false;

    const TStrings& GetFileListStr() const { return FileListStr; }
    void SetFileListStr(const TStrings& lines) { FileListStr = lines; }

    QString GetObjectLockID() const override { return u"DovorCDBurner"_s; }
    QStringList GetReadOnlyProperties() const override;

protected:
    bool Execute() override;
    /// Opens the drive of the alias; false after logging why.
    virtual bool InitBurner();
    /// The image action needs no drive.
    virtual bool UseDrive() const { return true; }
    virtual bool DoAction() = 0;
    void DoneWithBurner() { FDrive.reset(); }

    /// Only between `InitBurner` and `DoneWithBurner`.
    IDiscDrive& Drive() const { return *FDrive; }
    /// The text of the burner that the alias named.
    const QString& BurnerText() const { return FBurnerText; }

    /// Published by the actions that have a burner.
    template <class T>
    static void DescribeBurner(TClassBuilder<T>& type, const QString& help)
    {
        type.Property("CDBurner", &T::CDBurner).Caption("CD/DVD Burner Alias").Help(help);
    }
    static constexpr char BurnerHelp[] = "The alias of the CD/DVD Burner, see the CD/DVD Burner options";

    /// The check that all but the image action make.
    void RequireBurner(TJQActionValidationError& errors) const;

private:
    std::unique_ptr<IDiscDrive> OpenDrive(const QString& address, const QString& productId);

    std::unique_ptr<IDiscDrive> FDrive;
    QString FBurnerText;
};

} // namespace Quillax

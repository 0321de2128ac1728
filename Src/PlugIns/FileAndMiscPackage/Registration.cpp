// The entry of the package.

#include "Core/ActionBase/ActionService.h"
#include "Core/Application/PackageEntry.h"
#include "PlugIns/FileAndMiscPackage/Checksums/FileCRCAction.h"
#include "PlugIns/FileAndMiscPackage/Checksums/FileCompareAction.h"
#include "PlugIns/FileAndMiscPackage/Checksums/FileHashAction.h"
#include "PlugIns/FileAndMiscPackage/Checksums/FileMD5Action.h"
#include "PlugIns/FileAndMiscPackage/CopyTools/RobocopyCopyAction.h"
#include "PlugIns/FileAndMiscPackage/CopyTools/RobocopyOptions.h"
#include "PlugIns/FileAndMiscPackage/CopyTools/XCopyAction.h"
#include "PlugIns/FileAndMiscPackage/Dates/DateDiffAction.h"
#include "PlugIns/FileAndMiscPackage/Dates/DateTimeAction.h"
#include "PlugIns/FileAndMiscPackage/Directories/CleanDirectoryAction.h"
#include "PlugIns/FileAndMiscPackage/Directories/CreateDirectoryAction.h"
#include "PlugIns/FileAndMiscPackage/Directories/DeleteDirectoryAction.h"
#include "PlugIns/FileAndMiscPackage/Directories/MoveDirectoryAction.h"
#include "PlugIns/FileAndMiscPackage/Directories/RenameDirAction.h"
#include "PlugIns/FileAndMiscPackage/Files/ConcatAction.h"
#include "PlugIns/FileAndMiscPackage/Files/CopyFilesAction.h"
#include "PlugIns/FileAndMiscPackage/Files/CreateTextFileAction.h"
#include "PlugIns/FileAndMiscPackage/Files/DeleteFilesAction.h"
#include "PlugIns/FileAndMiscPackage/Files/FileExistsAction.h"
#include "PlugIns/FileAndMiscPackage/Files/FileSetCopyMoveAction.h"
#include "PlugIns/FileAndMiscPackage/Files/GetFileSizeAction.h"
#include "PlugIns/FileAndMiscPackage/Files/MoveFilesAction.h"
#include "PlugIns/FileAndMiscPackage/Files/SetFileAttributesAction.h"
#include "PlugIns/FileAndMiscPackage/Files/TouchFilesAction.h"
#include "PlugIns/FileAndMiscPackage/Images/ImagesAction.h"
#include "PlugIns/FileAndMiscPackage/Images/JPEGLosslessTransformAction.h"
#include "PlugIns/FileAndMiscPackage/Ini/EraseIniFileSectionAction.h"
#include "PlugIns/FileAndMiscPackage/Ini/ReadIniFileAction.h"
#include "PlugIns/FileAndMiscPackage/Ini/WriteIniFileAction.h"
#include "PlugIns/FileAndMiscPackage/Iterators/FileIterator.h"
#include "PlugIns/FileAndMiscPackage/Iterators/FolderIterator.h"
#include "PlugIns/FileAndMiscPackage/Iterators/IniFileIterator.h"
#include "PlugIns/FileAndMiscPackage/Iterators/ListIterator.h"
#include "PlugIns/FileAndMiscPackage/Iterators/ReadTextFileIterator.h"
#include "PlugIns/FileAndMiscPackage/Misc/RandomNumberAction.h"
#include "PlugIns/FileAndMiscPackage/Misc/SortAction.h"
#include "PlugIns/FileAndMiscPackage/Programs/CloseProcessAction.h"
#include "PlugIns/FileAndMiscPackage/Programs/RunDosCMDAction.h"
#include "PlugIns/FileAndMiscPackage/Programs/RunProgramAction.h"
#include "PlugIns/FileAndMiscPackage/Programs/ScriptAction.h"
#include "PlugIns/FileAndMiscPackage/Programs/ShellExecute.h"
#include "PlugIns/FileAndMiscPackage/Registry/DeleteRegValueAction.h"
#include "PlugIns/FileAndMiscPackage/Registry/ReadRegValueAction.h"
#include "PlugIns/FileAndMiscPackage/Registry/SetRegValueAction.h"
#include "PlugIns/FileAndMiscPackage/System/DiskInfoAction.h"
#include "PlugIns/FileAndMiscPackage/System/ExtractFileVerInfoAction.h"
#include "PlugIns/FileAndMiscPackage/System/IfCOMClassRegistered.h"
#include "PlugIns/FileAndMiscPackage/System/MutexAction.h"
#include "PlugIns/FileAndMiscPackage/Text/ReadTextFileAction.h"
#include "PlugIns/FileAndMiscPackage/Text/TextFindAction.h"
#include "PlugIns/FileAndMiscPackage/Text/TextGetLineAction.h"
#include "PlugIns/FileAndMiscPackage/Text/TextReplaceAction.h"
#include "PlugIns/FileAndMiscPackage/Text/WriteToTextFileAction.h"
#include "PlugIns/FileAndMiscPackage/Variables/LogVariablesAction.h"
#include "PlugIns/FileAndMiscPackage/Variables/ReplaceVariablesAction.h"
#include "PlugIns/FileAndMiscPackage/Variables/VariablesLoadAction.h"
#include "PlugIns/FileAndMiscPackage/Variables/VariablesSaveAction.h"

namespace Quillax {

namespace {

// The categories of the palette.
constexpr char Files[] = "Files & Directories";
constexpr char Iterators[] = "Iterators";
constexpr char RegistryAndIni[] = "Registry & Ini";
constexpr char Misc[] = "Misc";
constexpr char System[] = "Windows OS";
constexpr char Disks[] = "Disk Management";
constexpr char Variables[] = "Variables";
constexpr char FileSets[] = "File Sets";

template <class TAction>
void Register(const QString& category, const QString& iconName)
{
    ActionService()->RegisterAction<TAction>(category, iconName);
}

/// In the order in which the palette shows them.
void RegisterActions()
{
    Register<TFileExistsAction>(Files, "HCHECKFILE");
    Register<TCreateDirectoryAction>(Files, "HCREATE_DIR");
    Register<TDeleteDirectoryAction>(Files, "HDELETE_DIR");
    Register<TJQMoveDirectoryAction>(Files, "HMOVEDIR");
    Register<TCleanDirectoryAction>(Files, "HDELETE_DIR");
    Register<TDeleteFilesAction>(Files, "HDELETE_FILE");
    Register<TCopyFilesAction>(Files, "HCOPYFILES");
    Register<TMoveFilesAction>(Files, "HMOVEFILES");
    Register<TSetFileAttributesAction>(Files, "HSETFILEATTRIB");
    Register<TFileIterator>(Iterators, "HFILEITERATOR");
    Register<TFolderIterator>(Iterators, "FOLDERITERATOR");
    Register<TReadIniFileAction>(RegistryAndIni, "HREADINI");
    Register<TWriteIniFileAction>(RegistryAndIni, "HWRITEINI");
    Register<TEraseIniFileSectionAction>(RegistryAndIni, "HWRITEINI");
    Register<TJQScriptAction>(Misc, "SCRIPTACTION");
    Register<TTouchFilesAction>(Files, "HTOUCHFILES");
    Register<TRunProgramAction>(System, "HEXECUTEPROG");
    Register<TRunDosCMDAction>(System, "HRUNDOS");
    Register<TConcatAction>(Files, "HCONCAT");
    Register<TDiskInfoAction>(Disks, "HDISKSPACE");
    Register<TDateTimeAction>(Misc, "HDATETIME");
    Register<TDateDiffAction>(Misc, "HDATETIME");
    Register<TReadRegValueAction>(RegistryAndIni, "JQREADREG");
    Register<TSetRegValueAction>(RegistryAndIni, "JQSETREG");
    Register<TDeleteRegValueAction>(RegistryAndIni, "JQDELREG");
    RegisterRegistryConstants();
    Register<TRenameDirAction>(Files, "HRENAMEFILE");
    Register<TJQCreateTextFileAction>(Files, "HCREATEFILE");
    Register<TJQWriteToTextFileAction>(Files, "WRITETOTEXTFILE");
    Register<TJQGetFileSizeAction>(Files, "FILESIZE");
    Register<TJQIfCOMClassRegistered>(System, "HIFCOMREG");
    Register<TJQXCopyAction>(Files, "HXCOPY");
    RegisterRobocopyOptions();
    Register<TJQRobocopyCopyAction>(Files, "ROBOCOPYICON");
    Register<TJQRobocopyJobAction>(Files, "ROBOCOPYJOB");
    Register<TJQRobocopyMoveAction>(Files, "ROBOCOPYMOVE");
    Register<TJQRobocopyMirrorAction>(Files, "ROBOCOPYMIRROR");
    Register<TJQReadTextFileAction>(Files, "READTEXTFILE");
    Register<TReadTextFileIterator>(Iterators, "READTEXTFILEITERATOR");
    Register<TIniFileIterator>(Iterators, "INIFILEITERATOR");
    Register<TJQExtractFileVerInfoAction>(Files, "EXTRACTFILEINFO");
    Register<TJQListIterator>(Iterators, "LISTITERATOR");
    RegisterListSeparatorConstants();
    Register<TJQFileCRCAction>(Files, "CRC32");
    Register<TJQFileMD5Action>(Files, "MD5");
    Register<TFileHashAction>(Files, "FILEHASH");
    Register<TJQShellExecute>(System, "HSHELLEXECUTE");
    Register<TTextReplaceAction>(Files, "TEXTREPLACE");
    Register<TJQVariablesSaveAction>(Variables, "SAVEVARTOINI");
    Register<TJQVariablesLoadAction>(Variables, "LOADVARFROMINI");
    Register<TJQTextFindAction>(Misc, "TEXTFIND");
    Register<TJQFileCompareAction>(Files, "FILECOMPARE");
    Register<TJQLogVariablesAction>(Variables, "LOGVARIABLEVALS");
    Register<TJQCloseProcessAction>(System, "CLOSEPROCESS");
    Register<TJQFileSetCopyMoveAction>(FileSets, "FILESETCOPY");
    Register<TJQReplaceVariablesAction>(Variables, "REPLACEVARS");
    Register<TJQRandomNumberAction>(Misc, "FILESIZE");
    Register<TJQSortAction>(Misc, "HSORT");
    Register<TJQTextGetLineAction>(Misc, "HSORT");
    Register<TJQImagesAction>(Misc, "IMAGEACTION");
    Register<TJQJPEGLosslessTransformAction>(Misc, "IMAGEACTION");
    Register<TJQMutexAction>(Misc, "MUTEXACTION");
}

} // namespace
} // namespace Quillax

QUILLAX_PACKAGE(context)
{
    Quillax::RegisterActions();
    Quillax::RegisterDesign(context, "JQFile");
}

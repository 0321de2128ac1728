// Reading and writing a package, plain or enciphered.

#include "Core/Actions/Custom/Definitions/PackageDef.h"

#include "Core/Actions/Custom/Definitions/XmlForms.h"
#include "Core/Utils/Crypto.h"
#include "Core/Utils/Xml.h"
#include "Platform/Crypto/PasswordHash.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/SafeReplace.h"
#include "Platform/Files/Stream.h"
#include "Platform/System/Settings.h"

namespace Quillax {

using namespace PackageXml;

namespace {

/// Of the files that were written before they had one.
const QString FirstVersion = u"3"_s;
constexpr int IndentStep = 2;
/// For the refusal of a file too large to read.
const QString PackageKind = "package";

// Only the extension decides, in either case of letters: "Tools.PKGX" counts as enciphered,
// "Tools.xml" does not.
bool HasEncipheredName(const QString& fileName)
{
    return SameText(ExtractFileExt(fileName), u".pkgx");
}

/// Older files hold the password itself.
bool AcceptsPassword(const TXmlNode& root, const QString& password)
{
    const auto stored = root.FindAttribute(u"Password");
    return !stored || (IsPasswordHash(*stored) ? PasswordMatchesHash(password, *stored) : password == *stored);
}

} // namespace

// The defaults are those of an ordinary file load: the version is checked, disabled actions are
// dropped and no password is compared.
struct TJQUserActionPackageDef::TLoadOptions {
    QString FileName;
    bool CheckVersion = true;
    bool IncludeDisabled = false;
    std::optional<QString> Password = {}; ///< Without one none is compared.
};

bool TJQUserActionPackageDef::GetIsEncrypted() const
{
    // A package without a file name counts as encrypted, which covers a new one and one read
    // through LoadFromStream.
    return FileName.isEmpty() || HasEncipheredName(FileName);
}

bool TJQUserActionPackageDef::LoadFromFile(const QString& fileName, QString& error)
{
    // Load sets the name again only at its very end, so it stays empty when the load is refused or
    // raises.
    FileName.clear();
    if (!HasEncipheredName(fileName))
        return LoadFromXMLFile(fileName, error, true, false);
    // Reading and deciphering happen before Load is entered, so an exception from either goes to
    // the caller and does not become a false result with `error`.
    const QByteArray bytes = TCryptoUtils::DecryptBytes(ReadAllBytes(fileName, PackageKind), Settings().PackageKey);
    return Load([&] { return TXmlDocument::FromBytes(bytes); }, {fileName}, error);
}

bool TJQUserActionPackageDef::LoadFromXMLFile(const QString& fileName, QString& error, bool checkVersion,
                                              bool includeDisabled)
{
    return Load([&] { return TXmlDocument::FromFile(fileName, PackageKind); },
                {fileName, checkVersion, includeDisabled}, error);
}

bool TJQUserActionPackageDef::LoadFromStream(TStream& stream, const QString& password, QString& error)
{
    return LoadFromStreamWithFileName({}, stream, password, error);
}

bool TJQUserActionPackageDef::LoadFromStreamWithFileName(const QString& fileName, TStream& stream,
                                                         const QString& password, QString& error)
{
    // Rewinds first, so the whole stream is read wherever the caller left its position.
    stream.SetPosition(0);
    const auto parse = [&] { return TXmlDocument::FromBytes(stream.ReadToEnd()); };
    return Load(parse, {.FileName = fileName, .Password = password}, error);
}

// All the loading methods end here and differ only in `parse` and the options. The checks run from
// the cheapest outward facts to the password, and all of them come before ReadContent, so a
// refusal leaves the package's content as it was.
bool TJQUserActionPackageDef::Load(const std::function<TXmlDocument()>& parse, const TLoadOptions& options,
                                   QString& error)
{
    const auto refuse = [&](const QString& reason) {
        error = reason;
        return false;
    };
    error.clear();
    // Taken first, so that a file that changes while it is read counts as newer.
    const TDateTime started = Now();
    TXmlNode root;
    try {
        // Only a parse error becomes a refusal; other exceptions from `parse`, such as a failed
        // read, pass through.
        root = parse().Root();
    } catch (const EXmlParseError& problem) {
        return refuse(problem.Message());
    }

    if (!root.HasAttribute(u"name"))
        return refuse("Missing action package name attribute");
    // A missing version counts as 3, and one that is not a number as 0, so both pass. With
    // PackageVersion at 80, a file marked 81 is refused and one marked 80 is read.
    const int version = StrToIntDef(root.Attribute(u"jqversion", FirstVersion), 0);
    if (options.CheckVersion && version > PackageVersion)
        return refuse("Invalid Action Package Version: " + IntToStr(version));
    if (options.Password && !AcceptsPassword(root, *options.Password))
        return refuse("Incorrect password");

    // From here on a failure raises and can leave the package partly filled. The load time and
    // file name are set last, so they change only after a complete read.
    ReadContent(root, options.IncludeDisabled);
    FLastLoaded = started;
    FileName = options.FileName;
    return true;
}

void TJQUserActionPackageDef::ReadContent(const TXmlNode& root, bool includeDisabled)
{
    Name = EscapedAttribute(root, u"name");
    Author = EscapedAttribute(root, u"author");
    Copyright = EscapedAttribute(root, u"copyright");
    Description = ReadText(root, u"description");
    AssociatedBPL = ReadText(root, u"AssociatedBPL");
    ReadCommonScripts(root);
    ReadEach<TJQUserSharedPropertyPage>(root, "propertypages/propertypage", SharedPages);
    // A disabled action is still read in full before it is dropped, so a bad one raises even when
    // disabled actions are not wanted.
    for (const TXmlNode& element : root.Elements(u"action"))
        if (const auto action = Read<TJQUserActionDef>(element, FileName); action->Enabled || includeDisabled)
            Actions.Append(action);
    for (const TXmlNode& element : root.Elements(u"propertyset"))
        PropertySets.Append(Read<TJQUserPropertySetDef>(element, FileName));
    Options->ReadFromXML(root.Child(u"options"));
}

void TJQUserActionPackageDef::ReadCommonScripts(const TXmlNode& root)
{
    // The two older elements are read first, so an entry for the same language under CommonScript
    // replaces their text, or removes it when the entry is empty.
    SetCommonScript("VBScript", ReadText(root, u"CommonVBScript"));
    SetCommonScript("JavaScript", ReadText(root, u"CommonJScript"));
    for (const TXmlNode& script : root.Child(u"CommonScript").Children()) {
        const auto language = script.FindAttribute(u"Language");
        const TXmlNode content = script.FirstChild();
        // Refuses comments and other non-elements among the children, and a script with a language
        // whose first child is not CDATA. An element without a Language attribute passes and is
        // ignored.
        if (!script.IsElement() || (language && content && !content.IsCData()))
            throw EInvalidCast("Interface not supported: CommonScript may hold only scripts in CDATA sections");
        if (language)
            SetCommonScript(*language, UnEscapeForXML(content.Text()));
    }
}

// Builds the document for both kinds of save. It also changes the package, as actions may get a
// higher version or a new ID on the way.
TXmlDocument TJQUserActionPackageDef::Write(bool newIDs)
{
    const TXmlDocument document = GetEmptyXMLDoc();
    const TXmlNode root = document.AddElement("jqactionpackage");
    root.SetAttribute("name", Escaped(Name))
        .SetAttribute("author", Escaped(Author))
        .SetAttribute("copyright", Escaped(Copyright))
        .SetAttribute("jqversion", IntToStr(PackageVersion));
    WriteText(root, "description", Description);
    // Without common scripts no empty element is written. The null node is never used, because the
    // loop below then has nothing to visit.
    const TXmlNode common = FCommonScripts.empty() ? TXmlNode() : root.AddElement("CommonScript");
    for (const auto& [language, text] : FCommonScripts)
        common.AddElement("Script").SetAttribute("Language", language).AddCData(Escaped(text));
    WriteText(root, "AssociatedBPL", AssociatedBPL);
    WriteEach(root.AddElement("propertypages"), SharedPages);

    for (const auto& action : Actions) {
        // Raised before the action is written, so file and memory agree: version 4 is stored as 5,
        // and the next save makes it 6. The limit keeps the increment from overflowing.
        if (action->AutoIncVer && action->ActionVersion < INT_MAX)
            ++action->ActionVersion;
        if (newIDs)
            action->NewActionID();
        action->WriteToXML(root);
    }
    WriteEach(root, PropertySets);
    Options->WriteToXML(root);
    PrettyFormatXML(root, IndentStep);
    return document;
}

void TJQUserActionPackageDef::SaveToFile(const QString& fileName, bool newIDs)
{
    WriteAllBytes(fileName, Write(newIDs).ToBytes(), {.Sync = true});
    // Reached only when the write succeeded, so a failed save keeps the former name.
    FileName = fileName;
}

void TJQUserActionPackageDef::SaveToStream(TStream& stream, const QString& password)
{
    const TXmlDocument document = Write(false);
    // Set on the finished document, since Write knows nothing of passwords. An empty password adds
    // no attribute, and such a file then loads with whatever password is given.
    if (!password.isEmpty())
        document.Root().SetAttribute("Password", HashPassword(password));
    XMLSaveToStream(document, stream);
}

void ExportActionPackage(IJQUserActionPackageDef& package, const QString& password, const QString& fileName)
{
    // Tested before SaveToStream, so a refused export does not raise the versions of the actions.
    // A file that does not exist yet passes.
    if (const auto status = FindStatus(fileName); status && status->IsReadOnly())
        throw Exception("Cannot overwrite read only file!");
    TMemoryStream plain;
    try {
        package.SaveToStream(plain, password);
    } catch (const std::exception& error) {
        throw Exception("Error exporting action package - unable to save to xml stream" + CRLF + MessageOf(error));
    }
    // Uses the same key from the settings as LoadFromFile, so a file exported under one key needs
    // that key to be set when it is loaded.
    WriteAllBytes(fileName, TCryptoUtils::EncryptBytes(plain.Bytes(), Settings().PackageKey), {.Sync = true});
}

} // namespace Quillax

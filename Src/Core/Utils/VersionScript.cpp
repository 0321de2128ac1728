/*
 * Turns a version description into the lines of a VERSIONINFO statement. A short-lived writer
 * first settles the file and product versions, with expansion and the callback, and then writes
 * the fixed part and the blocks, which both rely on the settled values. The texts are written from
 * a copy of the keys, so what is added for the script does not reach the description.
 */
#include "Core/Utils/VersionInfo.h"

#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"

#include <algorithm>

namespace Quillax {

namespace {

/// The first four numbers with dots between them, each without leading zeros: "v2.07..1 beta" gives "2.7.0.1".
std::optional<QString> FourNumbers(const QString& text)
{
    const QStringList parts = text.split('.');
    const auto isNumber = [](const QString& part) { return std::ranges::all_of(part, IsDigit); };
    for (qsizetype i = 0; i + 3 < parts.size(); ++i) {
        if (!isNumber(parts[i + 1]) || !isNumber(parts[i + 2]))
            continue;
        const QString& head = parts[i];
        const QString& tail = parts[i + 3];
        // The outer parts may touch other text, so the first gives only the digits at its end and
        // the last only those at its start. A part without such digits counts as 0.
        const QString first = head.right(std::find_if_not(head.rbegin(), head.rend(), IsDigit) - head.rbegin());
        const QString last = tail.left(std::ranges::find_if_not(tail, IsDigit) - tail.begin());
        return Format("%d.%d.%d.%d", StrToIntDef(first, 0), StrToIntDef(parts[i + 1], 0), StrToIntDef(parts[i + 2], 0),
                      StrToIntDef(last, 0));
    }
    return std::nullopt;
}

/// Keeps a text inside its quotes. Doubled quotes and backslash escapes are the author's own, and stay.
QString Literal(QString text)
{
    // Doubled quotes are made single first, or the second step would turn two into four. Line
    // breaks become escapes, since a real one would split the statement.
    return text.replace("\"\"", "\"").replace("\"", "\"\"").replace('\r', "\\r").replace('\n', "\\n");
}

class TScriptWriter {
public:
    TScriptWriter(const IVersionInformation& info, TStrings& list) : FInfo(info), FList(list) {}

    bool SettleVersions(const TGenerateResourceScriptCallback& callback)
    {
        FFileVersion = FInfo.GetFileVersion();
        // Without an expand procedure this fails, and the generation ends here.
        if (!FInfo.TryExpandExpression("ProductVersion", FInfo.GetProductVersion(), FProductVersion, false))
            return false;
        if (FInfo.LinkFileAndProductVersion || FProductVersion.isEmpty())
            FProductVersion = FFileVersion;
        if (FFileVersion == u"0.0.0.0")
            FFileVersion = FourNumbers(FProductVersion).value_or(FFileVersion);
        bool skip = false;
        if (callback)
            callback(FFileVersion, FProductVersion, skip);
        return !skip;
    }

    void WriteFixedPart()
    {
        Add(0, "FILEVERSION " + QString(FFileVersion).replace('.', ','));
        // The product version may be free text, but this statement takes numbers only. "2.0 beta"
        // has too few parts, so the file version stands in.
        Add(0, "PRODUCTVERSION " + FourNumbers(FProductVersion).value_or(FFileVersion).replace('.', ','));
        Add(0, "FILEFLAGSMASK 0x3FL");
        Add(0, "FILEFLAGS " + TVersionInfo::GetFileFlagString(FInfo));
        Add(0, "FILEOS 0x40004L");
        // The enum values stay below 10, so their decimal digits are valid after "0x" too.
        Add(0, Format("FILETYPE 0x%dL", int(FInfo.FileType)));
        Add(0, "FILESUBTYPE 0x" + IntToHex(FInfo.FileSubType, 2) + 'L');
    }

    bool WriteBlocks(const QString& projectName)
    {
        const QString language = IntToHex(FInfo.Locale, 4);
        Add(0, "BEGIN");
        Add(4, "BLOCK \"StringFileInfo\"");
        Add(4, "BEGIN");
        // Locale 1033 and code page 1252 give "040904E4". The Translation line below has to name
        // the same pair, as readers use it to find this block.
        Add(9, "BLOCK \"" + language + IntToHex(FInfo.CodePage, 4) + '"');
        Add(9, "BEGIN");
        const TStringList keys = Keys();
        for (int i = 0; i < keys.Count(); ++i)
            if (!WriteValue(keys.Name(i), keys.ValueFromIndex(i), projectName))
                return false;
        Add(9, "END");
        Add(4, "END");
        Add(4, "BLOCK \"VarFileInfo\"");
        Add(4, "BEGIN");
        Add(9, Format("VALUE \"Translation\", 0x%s, %d", language, FInfo.CodePage));
        Add(4, "END");
        Add(0, "END");
        return true;
    }

private:
    TStringList Keys() const
    {
        TStringList keys = FInfo.VersionInfoKeys;
        if (FInfo.IncludeCompileDate)
            keys.SetValue("CompileDate", FInfo.GetCompileDate());
        // Both versions get a line even when the description has no such key, as WriteValue can
        // fill them in.
        for (const char* name : {"FileVersion", "ProductVersion"})
            if (keys.IndexOfName(name) < 0)
                keys.AddPair(name, {});
        return keys;
    }

    bool WriteValue(const QString& name, QString value, const QString& projectName)
    {
        // Replaced before the expansion, so the expand procedure does not meet these two
        // references.
        for (const char* reference : {"$(ModuleName)", "$(MSBuildProjectName)"})
            value = ReplaceText(value, reference, projectName);
        if (!FInfo.TryExpandExpression(name, value, value, false))
            return false;
        // With automatic update the settled version replaces the key's own text, though that text
        // must still expand without failure. The two versions are written even when blank; other
        // blank texts are left out.
        if (SameText(name, u"FileVersion"))
            value = FInfo.AutoUpdateFileVersionString ? FFileVersion : value;
        else if (SameText(name, u"ProductVersion"))
            value = FInfo.AutoUpdateProductVersionString ? FProductVersion : value;
        else if (IsBlank(value))
            return true;
        Add(14, Format("VALUE \"%s\", \"%s\\0\"", Literal(name), Literal(value)));
        return true;
    }

    void Add(int indent, const QString& line) { FList.Add(QString(indent, ' ') + line); }

    const IVersionInformation& FInfo;
    TStrings& FList;
    QString FFileVersion;
    QString FProductVersion;
};

} // namespace

QString TVersionInfo::GetFileFlagString(const IVersionInformation& versionInfo)
{
    // Each flag has its own bit: debug and private together give 0x09L.
    const int flags = (versionInfo.IsDebugFlag ? 0x01 : 0) | (versionInfo.IsPreReleaseFlag ? 0x02 : 0) |
                      (versionInfo.IsPrivateFlag ? 0x08 : 0) | (versionInfo.IsSpecialFlag ? 0x20 : 0);
    return "0x" + IntToHex(flags, 2) + 'L';
}

bool TVersionInfo::GenerateVersionInfoRC(IVersionInformation& versionInfo, TStrings& list,
                                         const QString& msbuildProjectName, bool addVersionHeader,
                                         const TGenerateResourceScriptCallback& scriptCallback)
{
    // This changes the caller's description itself, so the text stays gone after the call.
    if (!versionInfo.IsSpecialFlag)
        versionInfo.RemoveVersionInfoKey("SpecialBuildDetails");
    if (addVersionHeader)
        list.Add("1 VERSIONINFO");
    TScriptWriter writer(versionInfo, list);
    if (!writer.SettleVersions(scriptCallback))
        return false;
    writer.WriteFixedPart();
    return writer.WriteBlocks(msbuildProjectName);
}

} // namespace Quillax

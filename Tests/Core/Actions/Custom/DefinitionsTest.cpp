/*
 * Reads action packages from XML, changes them through their interfaces and checks what is
 * written, refused or reported. Parse and Written turn text into a package and back, so a test can
 * compare whole files or short pieces of them. ProblemsOf and SignatureOf reduce validation
 * results and scripts to plain strings. Tests that need no special XML work on the Package and
 * Folder of their fixture, and those on exports check the bytes on disk as well.
 */
#include "Core/Actions/Custom/Packages.h"

#include "Platform/Files/FileStatus.h"
#include "Platform/Files/Stream.h"
#include "Platform/System/Settings.h"
#include "Platform/Xml/Xml.h"

namespace Quillax::Test {
namespace {

using Definitions = TPackageTest;

/// Every element and attribute, as the writer lays them out.
const QString WholePackage = AdjustLineBreaks(
    R"(<?xml version="1.0" encoding="UTF-8"?>
<jqactionpackage name="A&amp;amp;B&amp;lt;🚀&amp;gt;" author="Me" copyright="" jqversion="80">
  <description>
    <![CDATA[a[b[0]]&gt;1 &amp; 🚀
two]]>
  </description>
  <CommonScript>
    <Script Language="vbscript">
      <![CDATA[&#39; shared]]>
    </Script>
  </CommonScript>
  <AssociatedBPL>
    <![CDATA[More.bpl]]>
  </AssociatedBPL>
  <propertypages>
    <propertypage name="common" language="VBScript">
      <controls>
        <label top="8">Name</label>
      </controls>
      <controlevents>
        <controlevent name="OnClick" controlname="Button1" parameters="Sender,Key">
          <scriptcode>
            <![CDATA[x = 1]]>
          </scriptcode>
        </controlevent>
      </controlevents>
      <scripts>
        <script name="ReadData" scripttype="1"/>
        <script name="WriteData" scripttype="1">
          <scriptcode>
            <![CDATA[y = 2]]>
          </scriptcode>
        </script>
        <script name="Validate" scripttype="0"/>
      </scripts>
    </propertypage>
  </propertypages>
  <action name="Copy" category="Files" id="{1}" serialize-as="my.copy" progid="My.Copy" typeenabled="-1" searchkeywords="cp" codepage="1252" propertypagefactory="My.Pages" assembly="My.dll" descriptionformat="{Source}" type="ComObject" base="Iterator Action" version="4" author="You" copyright="Us" autoincver="False" language="VBScript" uilanguage="" quickhelpfilename="Copy.html" helptopicid="7">
    <description>
      <![CDATA[Copies]]>
    </description>
    <bitmap>
      <![CDATA[42&4D]]>
    </bitmap>
    <properties>
      <property name="Source" type="string" required="true" encrypted="true" stringsubtype="1" ishidden="true" isdesigntimereadonly="true">
        <filefilter>
          <![CDATA[*.txt]]>
        </filefilter>
        <description>
          <![CDATA[From]]>
        </description>
        <defaultvalue>
          <![CDATA[a.txt]]>
        </defaultvalue>
        <category>
          <![CDATA[Main]]>
        </category>
        <alias>
          <![CDATA[Source File]]>
        </alias>
      </property>
    </properties>
    <events>
      <event name="OnFile">
        <parameter name="Skip" type="inout"/>
      </event>
    </events>
    <propertypages>
      <propertypage name="Common" sharedpageproxy="True"/>
      <propertypage name="Gone" sharedpageproxy="True"/>
    </propertypages>
    <scripts>
      <script name="CommonScript" scripttype="2"/>
    </scripts>
  </action>
  <propertyset typename="My Set.V2" id="{2}">
    <properties>
      <property name="Major" type="integer"/>
    </properties>
  </propertyset>
  <options title="Mine" guid="{3}" category="Tools" optionkeyname="Key" framehelptopic="9" optionslocation="USER" searchkeywords="mine">
    <properties>
      <property name="When" type="datetime"/>
    </properties>
  </options>
</jqactionpackage>
)");

// Turns a failed load into an exception, so that RaisedBy can compare the error text and a test
// that expects success stops at once.
TRef<IJQUserActionPackageDef> Parse(const QString& xml, const QString& password = {})
{
    const auto package = Create<TJQUserActionPackageDef>();
    TMemoryStream stream(xml.toUtf8());
    if (QString error; !package->LoadFromStream(stream, password, error))
        throw Exception(error);
    return package;
}

// Writing is not free of effects: an action with autoincver gets a higher version from it.
QString Written(IJQUserActionPackageDef& package, const QString& password = {})
{
    TMemoryStream stream;
    package.SaveToStream(stream, password);
    return QString::fromUtf8(stream.Bytes());
}

// Keeps the order in which the package reports its problems, which the tests compare too.
QStringList ProblemsOf(IJQUserActionPackageDef& package)
{
    QStringList messages;
    package.Validate(messages);
    return messages;
}

// Gives the name and the parameter names in one string, such as "ReadData(Page Properties
// Action)".
QString SignatureOf(TJQUserScriptDef& script)
{
    QStringList names;
    for (const TScriptParam& parameter : script.GetParams())
        names.append(parameter.Name);
    return script.Name + '(' + names.join(u' ') + ')';
}

} // namespace

TEST_F(Definitions, AFileIsWrittenAsItWasRead)
{
    const auto package = Parse(WholePackage);
    // The name is escaped twice in the file. The XML parser turns &amp;amp; into &amp; and the
    // package turns that into &, so both steps are needed on reading and again on writing.
    EXPECT_EQ(package->Name, "A&B<🚀>");
    // A parser leaves entities in a CDATA section alone, so the package decodes them itself. That
    // is also how a "]]>" could stand inside one. The line break comes back as CR LF.
    EXPECT_EQ(package->Description, "a[b[0]]>1 & 🚀\r\ntwo");
    // The type name "My Set.V2" is put in lower case and loses its space and its dot.
    EXPECT_EQ(package->PropertySets.At(0)->GetSerializeName(), "propertyset.mysetv2");

    package->SaveToFile(Folder / "a.pkg", false);
    EXPECT_EQ(QString::fromStdString(Folder.Read("a.pkg")).trimmed(), WholePackage.trimmed());
    // A second parser reads the name as well. It undoes one level of escaping only, so the other
    // level must still show.
    EXPECT_THAT(ShellOutput("xmllint --xpath 'string(/*/@name)' " + ShellWord(Folder / "a.pkg")),
                HasText("A&amp;B&lt;🚀&gt;"));
}

TEST_F(Definitions, ProxiesResolveToSharedPagesOrStay)
{
    const auto package = Parse(WholePackage);
    IJQUserActionDef& action = *package->FindActionByID("{1}");
    EXPECT_THAT(action.PropertyPages.At(0)->GetAsXML(),
                HasText(R"(<propertypage name="Common" sharedpageproxy="True"/>)"));
    // The proxy "Common" finds the shared page "common", as case does not matter here. No shared
    // page is called "Gone", so that proxy stays a proxy and is not dropped.
    action.ResolveSharedPages(*package);
    // The page is fetched after resolving, because the first place in the list held only the proxy
    // before.
    const auto shared = action.PropertyPages.At(0);
    EXPECT_EQ(SignatureOf(*shared->ReadDataScript), "ReadData(Page Properties Action)");
    EXPECT_EQ(shared->GetControlsNode(shared->GetAsXMLDocument()).Text(), "Name");
    EXPECT_TRUE(action.PropertyPages.At(1)->IsSharedPageProxy());

    shared->AddControlEvent("button1", "OnClick", {});
    // Renaming does respect case: the event of "Button1" moves to "Ok", while the one just added
    // for "button1" keeps its name.
    shared->RenameControls({"Button1=Ok"});
    EXPECT_EQ(shared->ControlEvents.At(0)->ControlName + shared->ControlEvents.At(1)->ControlName, "Okbutton1");
}

TEST_F(Definitions, WhatAFileLeavesOutHasItsDefault)
{
    // The name of the root element does not matter, and neither does a version that is no number.
    // Several parts here are incomplete on purpose, to reach the defaults.
    const auto package = Parse(R"(<any name="" jqversion="x"><CommonJScript><![CDATA[old]]></CommonJScript>
        <description>no section</description><action/><action typeenabled="0"/>
        <action type="runtimescript" base="ITERATOR ACTION" language="PowerShell" autoincver="true">
          <events><event><parameter name="a"/></event></events><propertypages><propertypage/></propertypages>
          <scripts><script name="onvalidate"/><script name="More" scripttype="2"><scriptcode><![CDATA[x]]></scriptcode>
          </script></scripts></action><options optionslocation="user"/></any>)");
    // One comparison checks two things: the script of the older element counts as JavaScript, and
    // a description without a CDATA section is read as empty.
    EXPECT_EQ(package->GetCommonScript("JAVASCRIPT") + package->Description, "old");
    // The value is "user" in small letters, which is not taken for USER, so the default location
    // applies.
    EXPECT_EQ(package->Options->OptionsLocation, TJQOptionsSaveLocation::olMachine);
    // Three action elements give two actions: the one with typeenabled="0" is left out.
    ASSERT_EQ(package->Actions.Count(), 2);
    EXPECT_EQ(package->Actions.At(0)->GetActionImplType(), atDotNet);
    EXPECT_EQ(package->Actions.At(0)->Category, "Custom");

    IJQUserActionDef& loop = *package->Actions.At(1);
    QStringList scripts;
    for (const auto& script : loop.Scripts)
        scripts.append(SignatureOf(*script));
    // The standard scripts of an iterator come first, in a fixed order, and those of the file
    // follow. "onvalidate" differs from OnValidate in case, so it is added as a script of its own
    // and does not fill the standard one, yet it gets the same parameter.
    EXPECT_EQ(
        scripts.join(u' '),
        "OnValidate(Context) OnInitialiseIterator(Context IteratorList) "
        "OnGetCurrentValue(Context IteratorList CurrentIteration) IsVariableCompulsory(Context) OnLoaded(Context) "
        "OnPropertiesChanged(Context) OnRenameVariables(Properties List) CommonScript() onvalidate(Context) More()");
    // The script "More" has scripttype 2, so its text is joined to the common script, after the
    // introductory comment.
    EXPECT_THAT(loop.GetCommonScriptText(), HasText("however not the UI events!\r\nx"));
    // The parameter in the file has no type and is therefore not taken over.
    EXPECT_TRUE(loop.Events.At(0)->Parameters.IsEmpty());

    // Called for its effect alone: autoincver is true, so writing raises the version, and the
    // second text below has to say 2.
    Written(*package);
    EXPECT_THAT(Written(*package), testing::AllOf(HasText(R"(type="PowerShell" base="Iterator Action" version="2")"),
                                                  HasText(R"(jqversion="80")"), HasText("<controls/>")));
}

TEST_F(Definitions, BadFilesAreRefused)
{
    // Wraps a fragment in the least XML that reaches the reader of an action.
    const auto inAction = [](const QString& xml) { return "<p name=''><action>" + xml + "</action></p>"; };
    // Each pair holds a file and a part of its error. Version 81 is one above the 80 that the
    // writer puts out. Plain text in a Script is an error, although in a description it is merely
    // ignored. The parameters "Ctx" and "ctx" clash because their names are compared without case.
    const std::pair<QString, QString> cases[] = {
        {"<p/>", "Missing action package name attribute"},
        {"<p name='' jqversion='81'/>", "Invalid Action Package Version: 81"},
        {"<p name=''><action type='Lisp'/></p>", "Unknown JQUserActionType : Lisp"},
        {"<p name=''><action base='Loop'/></p>", "Unknown JQUserActionBaseType : Loop"},
        {"<p name=''><options framehelptopic='x'/></p>", "'x' is not a valid integer value"},
        {"<p name=''><CommonScript><Script Language='x'>y</Script></CommonScript></p>", "CDATA"},
        {inAction("<properties><property type='int'/></properties>"), "Unknown JQUserActionPropertyType : int"},
        {inAction("<events><event><parameter name='a' type='out'/></event></events>"),
         "Unknown JQEventParamType : out"},
        {inAction("<events><event><parameter name='Ctx' type='in'/><parameter name='ctx' type='in'/></event></events>"),
         "Parameter : ctx - already exists!"}};
    for (const auto& [xml, error] : cases)
        EXPECT_THAT(RaisedBy([&xml = xml] { Parse(xml); }), HasText(error));

    QString error;
    // Loading from a file reports failure by its result and the error text, and throws nothing.
    EXPECT_FALSE(Package->LoadFromFile(Folder / "none.pkg", error));
    EXPECT_THAT(error, HasText("No such file"));
    Folder.Write("junk.pkgx", "not a package at all");
    // Plain text under the extension of an enciphered package has to fail in the same way.
    EXPECT_FALSE(Package->LoadFromFile(Folder / "junk.pkgx", error));
}

TEST_F(Definitions, ThePasswordIsStoredAsAHash)
{
    const QString xml = Written(*Package, "Sesame");
    // The attribute begins with the mark of a hash, and the password itself must not appear
    // anywhere in the file.
    EXPECT_THAT(xml, testing::AllOf(HasText("Password=\"$y$"), Not(HasText("Sesame"))));
    EXPECT_EQ(Parse(xml, "Sesame")->Name, "Samples");
    // Case counts in a password.
    EXPECT_EQ(RaisedBy([&] { Parse(xml, "sesame"); }), "Incorrect password");
    // A stored password without the mark of a hash is compared as it stands.
    EXPECT_EQ(Parse("<p name='old' Password='raw'/>", "raw")->Name, "old");
    // No password was set on writing, so whatever is given on reading is accepted.
    EXPECT_EQ(Parse(Written(*Package), "any")->Name, "Samples");
}

TEST_F(Definitions, AnExportDeciphersWithAnotherBlowfish)
{
    // An independent reader of the enciphered format. The key is the SHA-1 hash of the package
    // key, and the first CBC block is chained to the encryption of eight zero bytes. Bytes after
    // the last whole block of 8 are not padded but XORed with the encryption of the last cipher
    // block, so the file is as long as its text. The assertion makes sure that there are such
    // bytes.
    const QString decipher = R"(
import hashlib, sys
from Cryptodome.Cipher import Blowfish
key, data = hashlib.sha1(sys.argv[1].encode()).digest(), open(sys.argv[2], 'rb').read()
ecb, whole = Blowfish.new(key, Blowfish.MODE_ECB), len(data) // 8 * 8
assert whole < len(data)
plain = Blowfish.new(key, Blowfish.MODE_CBC, ecb.encrypt(bytes(8))).decrypt(data[:whole])
sys.stdout.buffer.write(plain + bytes(a ^ b for a, b in zip(data[whole:], ecb.encrypt(data[whole - 8:whole])))))";
    // Lengthens the name until five bytes are left over after the last whole block; with a
    // multiple of 8 the special treatment of the end would go untested.
    while (Written(*Package).size() % 8 != 5)
        Package->Name += u'x';
    ExportActionPackage(*Package, {}, Folder / "a.PKGX");
    // The script takes the key as its first argument and the file as its second. The capital
    // letters of the extension do not keep the export from being enciphered.
    EXPECT_EQ(ShellOutput("/usr/bin/python3 -c " + ShellWord(decipher) + ' ' + ShellWord(Settings().PackageKey) + ' ' +
                          ShellWord(Folder / "a.PKGX")),
              Written(*Package));

    ExportActionPackage(*Package, "never asked for", Folder / "a.PKGX");
    const auto loaded = Create<TJQUserActionPackageDef>();
    QString error;
    // The package is loaded into a new object without giving a password. The order matters:
    // whether it was encrypted is known only after a successful load.
    EXPECT_TRUE(loaded->LoadFromFile(Folder / "a.PKGX", error) && loaded->GetIsEncrypted()) << error;
}

TEST_F(Definitions, AFailedExportKeepsTheOldFile)
{
    Folder.Write("a.pkgx", "old");
    // Used for two different failures, so both meet the same file and the same package.
    const auto save = [&] { ExportActionPackage(*Package, {}, Folder / "a.pkgx"); };
    // The element is never closed, so the page cannot become part of an XML document and saving
    // fails.
    Package->AddSharedPage("Broken")->ControlsXMLSource = "<controls>";
    EXPECT_THAT(RaisedBy(save), HasText("unable to save to xml stream"));
    SetFileMode(Folder / "a.pkgx", 0444);
    // The shared page is still broken, yet the error is now about the file: the check for a
    // read-only target comes before the XML is written.
    EXPECT_EQ(RaisedBy(save), "Cannot overwrite read only file!");
    // Checked after both failures, so neither may have emptied or replaced the file.
    EXPECT_EQ(Folder.Read("a.pkgx"), "old");
}

TEST_F(Definitions, ListsKeepNamesUniqueAndInOrder)
{
    for (const char* name : {"run", "Run1"})
        Package->AddAction(name);
    IJQUserActionDef& action = *Package->AddAction("Run");
    // "Run" clashes with "run", as case does not matter, and "Run1" is taken, so the next free
    // number is 2.
    EXPECT_EQ(action.ActionName, "Run2");
    // An action that does not belong to the package cannot be removed from it.
    EXPECT_THROW(Package->RemoveAction(Create<TJQUserActionDef>()), Exception);

    const auto target = action.AddProperty("Dest", ptInteger, false);
    // Inserted in front of Dest, so the order is now Source, Dest.
    const auto source = action.InsertProperty(target, "Source", ptString, true);
    // Property names are unique without regard to case; unlike an action, a property is refused
    // and not given a number.
    EXPECT_EQ(RaisedBy([&] { action.InsertProperty({}, "DEST", ptString, false); }),
              "Property : DEST - already exists!");
    action.Properties.Exchange(source, target);
    // The exchange moves Source from place 0 to place 1, and Move then brings it back to 0.
    EXPECT_EQ(action.Properties.IndexOf(source), 1);
    action.Properties.Move(source, 0);
    EXPECT_EQ(action.Properties.IndexOf(source), 0);

    source->DefaultValue = "a.txt";
    action.DescriptionFormat = "{action name} {Source}\r\nto {DEST}";
    // Names in braces are found in any case. Source shows its default, Dest is an integer without
    // one and shows 0, and the line break becomes a single space.
    EXPECT_EQ(action.GetDisplayDescription(), "Run2 a.txt to 0");
}

TEST_F(Definitions, ValidationReportsEverythingInOrder)
{
    // Every part has its own faults. In the format string {Action Name} and {path} are known and
    // {?x} passes without a message, while {No} names no property and "{Src" has no closing brace.
    // The serialize names "a" and "A" count as equal.
    const auto package =
        Parse(R"(<p name=""><propertypages><propertypage name="P"/><propertypage name="P"/></propertypages>
        <action name="A" id="1" serialize-as="a" descriptionformat="{Action Name} {?x} {path} {No} {Src" propertypagefactory="F">
          <properties><property name="Path"/><property name="Path"/><property name="path"/><property name="My Prop"/></properties>
          <events><event/></events><propertypages><propertypage name=" "/></propertypages></action>
        <action name="B" serialize-as="A"/><action id="3"/>
        <options title=" "><optionpages><propertypage name="O"/></optionpages></options></p>)");
    // The order is fixed: the package, its options, the shared pages, then the actions one after
    // another, each message led by the name of its action. The third action has no name, so its
    // lines begin with the colon. The three properties called Path or path give one message
    // together.
    EXPECT_EQ(ProblemsOf(*package).join(u'\n'), R"(Package name is blank
Options title is blank
Options category is blank
Options Key Name is blank
Duplicate shared property page name: P
A: Duplicate property name: Path
A: Property names cannot contain spaces
A: Event name is blank
A: Property pages cannot be loaded from both a Property Page Factory Class and also from Tessivo.
A: Property not found from format string : No
A: Unterminated property name in Format string : Src
A: Property Page name is blank
B: Serialize as is not unique : A
B: Action ID is blank
: Serialize A cannot be empty
: Action name is blank)");
}

TEST_F(Definitions, ScriptsAreCompiledAndNeverRun)
{
    // A script that would leave a file behind if it ever ran.
    const QString write = "SetValueInIniFile(\"" + Folder / "ran.ini" + "\", \"a\", \"b\", \"c\")";
    // Each kind of action gets the script in two languages. VBScript needs Call in front, since it
    // does not allow a statement with several arguments in brackets otherwise.
    for (const auto base : {StandardAction, ExecuteProgramAction, IteratorAction, DecisionAction}) {
        Define(base, {{"CommonScript", write}});
        Define(base, {{"CommonScript", "Call " + write}}, atScript, "VBScript");
    }
    EXPECT_THAT(ProblemsOf(*Package), testing::IsEmpty());
    // The common script stands outside any function, so even loading it in the ordinary way would
    // have written the file.
    EXPECT_FALSE(Folder.Exists("ran.ini"));

    Package->Actions.At(0)->Scripts.Find("OnExecute")->SetScript("\r\nreturn (;");
    Package->Actions.At(1)->AddPropertyPage("Main")->AddControlEvent("Ok", "OnClick", "Sender")->SetScript("If");
    EXPECT_THAT(ProblemsOf(*Package), ElementsAre(HasText("Sample: OnExecute script error at line 3, char"),
                                                  HasText("Sample1: OkOnClick script error at line 2, char")));

    Package->Actions.Clear();
    Define(StandardAction, {}, atScript, "Lisp");
    // Asked twice on purpose: the expression is false only if both answers are, so a first failure
    // must not make the package pass the next time.
    EXPECT_FALSE(Package->IsValid() || Package->IsValid());
}

} // namespace Quillax::Test

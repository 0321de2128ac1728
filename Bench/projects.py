"""Writes the text of projects."""

import uuid


def guid():
    return "{" + str(uuid.uuid4()).upper() + "}"


def node(kind, *children, **properties):
    lines = [kind, "begin", *(f'{name} = "{value}"' for name, value in properties.items()), *children, "end"]
    return "\n".join(lines)


def action(kind, *children, **properties):
    """With an identifier, as in a project that has been saved."""
    return node("action." + kind, *children, id=guid(), **properties)


def action_list(name, actions, identifier=None):
    return node("target", node("rootaction", *actions), name=name, targetid=identifier or guid())


def variable(name, default="", kind="btString"):
    return node("variable", name=name, defaultvalue=default, variabletype=kind)


def project(actions, *other_lists, more_variables=()):
    variables = [variable("Name", "world"), variable("Greeting"), variable("Number", "0", "btInteger"), *more_variables]
    return node("project", action_list("Default", actions), *other_lists, *variables) + "\n"


def set_variable(*children, value="Hello, %Name%"):
    return action("variable.set", *children, variablename="Greeting", newvalue=value)


def loop(count, *body):
    return action("forloop", *body, jqvariable="Number", fromvalue=1, tovalue=count)


def condition(language, text):
    return node("action.script", name="Condition", scriptlanguage=language, script=text)


def run_program(program, parameters=""):
    return action("program.execute", programname=program, params=parameters)


def file_set(folder):
    patterns = node("fileset.patternlist", node("fileset.pattern", item="*", recurse=True), name="PATTERNLIST")
    return action("fileset.define", node("fileset", patterns, name="All", basedirectory=folder), filesetname="All")


def run_script(language, text):
    """A Run Script action whose OnExecute is `text`."""
    lines = ["action.script", "begin", "name = OnExecute", f"scriptlanguage = {language}", "script >", "beginscript",
             *text.strip("\n").splitlines(), "endscript", "end"]
    return action("script.run", "\n".join(lines))

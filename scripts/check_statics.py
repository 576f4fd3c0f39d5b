#!/usr/bin/env python3
"""Fails on a mutable static above the engine that lives outside the owners of its lifetime.

State above the engine has one of three owners (docs/architecture.md, "Where state lives"): a scene object, the
battle's record or the client's record (`src/data/lifetimes.h`). A mutable namespace-scope variable, a mutable class
static or a mutable function-local static anywhere else holds state whose lifetime nobody states, and is an error.

Not state, and so allowed anywhere: constants (`const`, `constexpr`, a pointer that is itself const), declarations
of functions, a `Ref` (it reads empty once the scene object it names is gone: the scene owns the value), an `Event`
(its listeners end with their owners) and the `volatile std::sig_atomic_t` that a signal handler may write.

Usage: check_statics.py [ROOT]   (ROOT is the tree that holds src/; the repository by default)
"""
import pathlib
import re
import sys

OWNERS = {
    # The client's and the battle's records, with their one reset each.
    "src/data/lifetimes.h",
    "src/data/lifetimes.cpp",
    # The client start: it owns the running client's session and resets the client's record around it.
    "src/app/app/client_start.cpp",
}
LAYERS = ("data", "client", "services", "widgets", "battle", "economy", "menu", "tutorial", "app")

TOKEN = re.compile(
    r"""(?P<space>\s+)
      | (?P<comment>//[^\n]*|/\*.*?\*/)
      | (?P<string>(?:u8|u|U|L)?R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"|(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*')
      | (?P<number>\.?\d[\w.']*)
      | (?P<word>[A-Za-z_]\w*)
      | (?P<punct>::|->|&&|\|\||<<=|>>=|==|!=|<=|>=|\+\+|--|[-+*/%^&|!=<>?:;,.(){}\[\]~\#])""",
    re.S | re.X,
)
KEYWORDS_NOT_VARIABLES = {
    "using", "typedef", "template", "friend", "namespace", "enum", "static_assert", "extern", "concept", "return",
    "operator", "public", "private", "protected", "case", "default", "goto", "break", "continue", "throw", "delete",
    "if", "for", "while", "switch", "do", "else", "co_return", "co_yield", "co_await", "requires", "asm",
}
CONTROL = {"if", "for", "while", "switch", "catch", "do", "else", "try"}


def tokens(text):
    """(kind, text, line) of the code, without comments and preprocessor lines."""
    text = re.sub(r"^[ \t]*#(?:[^\n]*\\\n)*[^\n]*", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.M)
    line = 1
    at = 0
    while at < len(text):
        match = TOKEN.match(text, at)
        if not match:
            at += 1
            continue
        kind = match.lastgroup if match.lastgroup != "delim" else "string"
        if match.group("string") is not None:
            kind = "string"
        value = match.group(0)
        if kind not in ("space", "comment"):
            yield kind, value, line
        line += value.count("\n")
        at = match.end()


def top_level(statement):
    """The statement's tokens outside of (), [], {} and template arguments, as (index, token)."""
    depth = 0
    angle = 0
    for index, (kind, value, _) in enumerate(statement):
        if value in "([{":
            depth += 1
        elif value in ")]}":
            depth -= 1
        elif depth == 0 and value == "<" and index > 0 and statement[index - 1][0] == "word":
            angle += 1
        elif depth == 0 and value == ">" and angle > 0:
            angle -= 1
        elif depth == 0 and value == ">>" and angle > 0:
            angle = max(0, angle - 2)
        elif depth == 0 and angle == 0:
            yield index, value


def is_function(statement):
    """A declaration whose declarator takes parameters, as opposed to a variable made with arguments."""
    values = [value for _, value in top_level(statement)]
    if values[-2:] in (["=", "default"], ["=", "delete"]):
        return True
    if "=" in values:
        return False
    for index, (kind, value, _) in enumerate(statement):
        if value != "(":
            continue
        if index == 0 or statement[index - 1][0] != "word" and statement[index - 1][1] not in (">", "]", ")"):
            return True  # a declarator in parentheses, or an operator: not a plain variable
        depth = 0
        inside = []
        for kind2, value2, _ in statement[index + 1:]:
            if value2 == "(":
                depth += 1
            elif value2 == ")":
                if depth == 0:
                    break
                depth -= 1
            inside.append((kind2, value2, depth))
        if not inside:
            return True
        # Parameters are types followed by names; arguments are expressions: literals, braces, calls.
        for (kind_a, value_a, depth_a), (kind_b, value_b, _) in zip(inside, inside[1:]):
            if depth_a == 0 and kind_b == "word" and (kind_a == "word" or value_a in ("&", "*", "&&", ">")):
                return True
        if any(kind2 in ("number", "string") or value2 in ("{", "(", "true", "false", "nullptr", "this")
               for kind2, value2, _ in inside):
            return False
        return True
    return False


def is_constant(statement):
    values = [value for _, value in top_level(statement)]
    if "constexpr" in values:
        return True
    stars = [index for index, value in enumerate(values) if value == "*"]
    if stars:
        return "const" in values[stars[-1] + 1:]
    return "const" in values or "constexpr" in values


def allowed_kind(statement):
    """A Ref, an Event or a signal flag: handles that hold no state of their own."""
    words = [value for _, value, _ in statement if value not in ("static", "inline", "thread_local", "mutable")]
    text = " ".join(words)
    return bool(re.match(r"(Engine :: )?(Ref|Event) <", text) or re.match(r"volatile (std :: )?sig_atomic_t\b", text))


def check_statement(statement, scope, path, found):
    # A macro's use ahead of the declaration (`MACRO(ARGS) template ...`) is not part of it.
    while len(statement) > 1 and re.fullmatch(r"[A-Z][A-Z0-9_]+", statement[0][1]) and statement[1][1] == "(":
        depth = 0
        for index, (_, value, _) in enumerate(statement[1:], start=1):
            depth += value == "("
            depth -= value == ")"
            if depth == 0:
                break
        statement = statement[index + 1:]
    if not statement:
        return
    first = statement[0][1]
    values = [value for _, value in top_level(statement)]
    if first in KEYWORDS_NOT_VARIABLES or first in ("class", "struct", "union") and len(values) <= 3:
        return
    if first == "~" or statement[-1][1] == ":":
        return
    is_static = "static" in values or "thread_local" in values
    if scope == "namespace":
        pass
    elif scope in ("class", "block"):
        if not is_static:
            return
    else:
        return
    if len([v for v in values if v not in ("static", "inline", "thread_local", "volatile", "mutable")]) < 2:
        return  # an expression statement, not a declaration
    if scope == "block" and not statement[0][1] in ("static", "thread_local", "inline"):
        return
    if is_function(statement) or is_constant(statement) or allowed_kind(statement):
        return
    found.append((path, statement[0][2], " ".join(value for _, value, _ in statement)))


def scope_of_brace(statement):
    values = [value for _, value in top_level(statement)]
    if "namespace" in values or (values[:2] == ["extern", '"C"']) or (values and values[0] == "extern"):
        return "namespace"
    if values and values[0] in ("enum",):
        return "enum"
    if any(value in ("class", "struct", "union") for value in values) and "(" not in values and "=" not in values:
        return "class"
    return "block"


def check_file(path, relative, found):
    stream = list(tokens(path.read_text(encoding="utf-8", errors="replace")))
    scopes = ["namespace"]
    statement = []
    index = 0
    while index < len(stream):
        token = stream[index]
        value = token[1]
        if value == "{":
            values = [v for _, v in top_level(statement)]
            initializer = "=" in values or (
                statement and statement[-1][0] == "word" and "(" not in values and scope_of_brace(statement) == "block"
                and statement[-1][1] not in CONTROL and statement[-1][1] not in ("const", "override", "noexcept", "final", "mutable")
                and scopes[-1] != "block")
            if initializer or (scopes[-1] == "block" and statement and statement[0][1] in ("static", "thread_local")):
                depth = 0
                while index < len(stream):
                    statement.append(stream[index])
                    if stream[index][1] == "{":
                        depth += 1
                    elif stream[index][1] == "}":
                        depth -= 1
                        if depth == 0:
                            break
                    index += 1
                index += 1
                continue
            scopes.append(scope_of_brace(statement))
            statement = []
        elif value == "}":
            if len(scopes) > 1:
                scopes.pop()
            statement = []
        elif value == ";":
            check_statement(statement, scopes[-1], relative, found)
            statement = []
        elif value == ":" and statement and statement[-1][1] in ("public", "private", "protected") and len(statement) == 1:
            statement = []
        else:
            statement.append(token)
        index += 1


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    found = []
    for layer in LAYERS:
        for path in sorted((root / "src" / layer).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            relative = path.relative_to(root).as_posix()
            if relative in OWNERS:
                continue
            check_file(path, relative, found)
    for path, line, text in found:
        print(f"{path}:{line}: error: a mutable static outside the owners of its lifetime: {text}", file=sys.stderr)
    if found:
        print("state lives in a scene object, in Database::BattleLifetime() or in Database::ClientLifetime() "
              "(docs/architecture.md, \"Where state lives\")", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())

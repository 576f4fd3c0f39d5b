#!/usr/bin/env python3
"""The statics check over small trees: each mutable static in a client file fails it, naming file and line; the
constants, declarations and handles beside them, and the lifetime owners, pass."""
import pathlib
import subprocess
import sys
import tempfile

CHECK = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check_statics.py"

# (file, code, line of the static or None when the check must pass)
CASES = [
    ("src/client/ui/a.h", "namespace T {\nclass A {\n    static int x;\n};\n}\n", 3),
    ("src/client/ui/a.h", "namespace T {\nclass A {\n    static inline bool shown = false;\n};\n}\n", 3),
    ("src/client/ui/a.h", "namespace T {\nstruct A {\n    inline static std::vector<int> list;\n};\n}\n", 3),
    ("src/client/ui/a.h", "namespace T {\ninline bool forward = true;\n}\n", 2),
    ("src/client/ui/a.cpp", "namespace T {\nnamespace {\nWorld* instance = nullptr;\n}\n}\n", 3),
    ("src/client/ui/a.cpp", "namespace T {\nstd::unique_ptr<Settings> loaded;\n}\n", 2),
    ("src/client/ui/a.cpp", "namespace T {\nconst Source* source = nullptr;\n}\n", 2),
    ("src/client/ui/a.cpp", "static int counter = 0;\n", 1),
    ("src/client/ui/a.cpp", "namespace T {\nint& Count() {\n    static int count;\n    return count;\n}\n}\n", 3),
    ("src/client/ui/a.cpp", "Random& R() {\n    static Random random(std::random_device{}());\n    return random;\n}\n", 2),
    ("src/client/ui/a.cpp", "Random& R() {\n    static Random random(7);\n    return random;\n}\n", 2),
    ("src/client/ui/a.cpp", "namespace {\nstd::map<int, int> table = {\n    {1, 2},\n};\n}\n", 2),
    ("src/battle/x/b.h", "class B {\n    static inline int32_t totalUsedMana = 0;\n};\n", 2),
    ("src/data/d.cpp", "thread_local int scratch;\n", 1),
    # Not state.
    ("src/client/ui/a.h", "namespace T {\ninline constexpr int kLimit = 3;\nconstexpr const char* kName = \"n\";\n"
     "const Source* const kSource = nullptr;\nstatic const std::string kText = \"t\";\n}\n", None),
    ("src/client/ui/a.h", "class A {\n    static constexpr std::string_view kKey = \"k\";\n    static A& Instance();\n"
     "    static void Describe(Schema<A>& s) { s.Field(\"x\", &A::x); }\n    static bool Check(int a, bool b = true);\n"
     "    int x = 0;\n    static inline Engine::Ref<A> instance_;\n    static inline Engine::Event<> Done;\n};\n", None),
    ("src/client/ui/a.cpp", "A::A() = default;\nvoid A::F() {\n    int local = 0;\n    static const int kTable[] = {1, 2};\n"
     "    auto f = [&] { return local; };\n}\nnamespace {\nbool Helper(const Thing& t);\n}\n", None),
    ("src/app/main.cpp", "namespace {\nvolatile std::sig_atomic_t gStop = 0;\n}\n", None),
    ("src/data/lifetimes.cpp", "ValueRecord& ClientLifetime() {\n    static ValueRecord record;\n    return record;\n}\n", None),
    ("src/engine/core/e.cpp", "static int engineOwn = 0;\n", None),
]


def run(file, code):
    with tempfile.TemporaryDirectory() as root:
        path = pathlib.Path(root) / file
        path.parent.mkdir(parents=True)
        path.write_text(code)
        result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return result.returncode, result.stderr


def main():
    failures = []
    for file, code, line in CASES:
        status, errors = run(file, code)
        if line is None and status != 0:
            failures.append(f"{file}: flagged what holds no state:\n{code}{errors}")
        if line is not None and (status == 0 or f"{file}:{line}:" not in errors):
            failures.append(f"{file}: missed the static on line {line}:\n{code}{errors}")
    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{len(CASES) - len(failures)} of {len(CASES)} cases as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

"""What the program can state about itself, read when a document is built:
the HTTP routes from the route table's source, the commands and options from
the program's own help, the folders from the source tree. The design document
prints these, and made_from/NAME.facts records them so that the staleness test
(tests/assets/check_documents_current.cmake) can read them again the same way
and fail when they drift.

The source paths are listed here and nowhere else; when the host's files move,
repoint them here and regenerate.
"""

import re
import subprocess

from tables import REPO_ROOT

# The file that registers every route with the router.
ROUTE_TABLE = "host/desktop/route_table.cpp"
# Folders whose subfolders the design document lists as well; a nested one
# (host/platform) lists the same-named posix/ and windows/ files' folders.
FOLDERS_WITH_SUBFOLDERS = ["engine", "host", "host/platform", "tests"]

# The same patterns as check_documents_current.cmake: keep the two alike.
ROUTE = re.compile(r'add\(\s*http::verb::([a-z]+)\s*,\s*"([^"]+)"')
FALLBACK = re.compile(r"setGetFallback\(")
OPTION = re.compile(r"(?<![\w-])(--[a-z][a-z-]*)")
OWN_OPTION = re.compile(r"^(?:usage:)?\s*zentok (--[a-z][a-z-]*)", re.M)
COMMAND = re.compile(r"^(?:usage:)?\s*zentok ([a-z][a-z-]*)", re.M)


def routes():
    """(method, path) of every route, in the table's order; the catch-all GET
    route is ("GET", "*")."""
    source = (REPO_ROOT / ROUTE_TABLE).read_text(encoding="utf-8")
    found = [(method.upper(), path) for method, path in ROUTE.findall(source)]
    if FALLBACK.search(source):
        found.append(("GET", "*"))
    if not found:
        raise SystemExit(f"program_facts: no routes in {ROUTE_TABLE}; repoint ROUTE_TABLE in lib/program_facts.py")
    return found


def _help(executable, *command):
    return subprocess.run([executable, *command, "--help"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          check=True, text=True, encoding="utf-8").stdout


def commands(executable):
    """{command: [options]} from `zentok --help` and `zentok COMMAND --help`;
    the program's own options are under ""."""
    main_help = _help(executable)
    # The main help shows each command's usage line too: only the options on
    # lines of their own ("zentok --x") are the program's.
    result = {"": sorted(set(OWN_OPTION.findall(main_help)))}
    for name in dict.fromkeys(COMMAND.findall(main_help)):
        result[name] = sorted(set(OPTION.findall(_help(executable, name))) - {"--help"})
    return result


def folders():
    """The committed folders at the top of the tree (hidden ones aside), and
    the subfolders of FOLDERS_WITH_SUBFOLDERS, in sorted order."""
    listed = subprocess.run(["git", "-C", str(REPO_ROOT), "ls-files", "-z"], stdout=subprocess.PIPE,
                            check=True).stdout.decode("utf-8").split("\0")
    found = set()
    for path in listed:
        parts = path.split("/")
        if len(parts) > 1 and not parts[0].startswith("."):
            found.add(parts[0])
            for parent in FOLDERS_WITH_SUBFOLDERS:
                rest = path[len(parent) + 1:].split("/") if path.startswith(parent + "/") else []
                if len(rest) > 1:
                    found.add(parent + "/" + rest[0])
    return sorted(found)


def facts_lines(executable):
    lines = [f"routes-from: {ROUTE_TABLE}"]
    lines += [f"route: {method} {path}" for method, path in routes()]
    for command, options in commands(executable).items():
        lines.append(f"command: {command or '-'}")
        lines += [f"option: {command or '-'} {option}" for option in options]
    lines += [f"folders-under: {parent}" for parent in FOLDERS_WITH_SUBFOLDERS]
    lines += [f"folder: {folder}" for folder in folders()]
    return lines

"""What the program can state about itself, read when a document is built:
the HTTP routes from the route table's source, the commands and options from
the program's own help, the folders from the source tree, and the server's
bounds, its pool of threads and the update check's rules from the sources that
define them. The design document prints these, and made_from/NAME.facts
records them; the staleness test (tests/assets/check_documents_current.cmake)
runs this file again (`program_facts.py ZENTOK` prints the facts as they are
today) and fails when they drift.

The source paths are listed here and nowhere else; when the host's files move,
repoint them here and regenerate.
"""

import re
import subprocess
import sys
from pathlib import Path

if __name__ == "__main__":
    sys.path.insert(0, str(Path(__file__).resolve().parent))

from tables import REPO_ROOT  # noqa: E402

# The file that registers every route with the router.
ROUTE_TABLE = "host/desktop/route_table.cpp"
# Folders whose subfolders the design document lists as well; a nested one
# (host/platform) lists the same-named posix/ and windows/ files' folders.
FOLDERS_WITH_SUBFOLDERS = ["engine", "host", "host/platform", "tests"]

# The files whose numeric constants are the server's and the update check's
# bounds: every constexpr constant in them, and in a header every field's
# default, that is a number other than 0 or a std::chrono duration is a fact,
# so that a changed limit, pool size or recheck interval shows.
BOUND_SOURCES = ["host/http/request_limits.h", "host/http/server.cpp", "host/http/connection_slots.h",
                 "host/api/update_check.h", "host/platform/http_get.h"]
# The platforms' HTTP clients of the update check: each twin file and a call
# that only its library has.
HTTP_CLIENTS = [("host/platform/posix/http_get.cpp", "libcurl", "easyPerform("),
                ("host/platform/windows/http_get.cpp", "WinHTTP", "WinHttpSendRequest")]
# The check of the Host field: the names that the server takes as its own.
HOST_CHECK = "host/http/request_refusals.cpp"
# Compression of the page socket: offered only where a source sets it up.
PAGE_SOCKET_SOURCES = ["host/desktop/page_socket.cpp", "host/http/websocket_handshake.cpp"]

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


# "TYPE NAME = EXPR;" or "TYPE NAME{EXPR};", with any qualifiers before.
CONSTANT = re.compile(r"^[ \t]*((?:(?:inline|static|constexpr|const)\s+)*)([\w:<>]+)\s+(\w+)\s*(?:=\s*([^;{}]+?)|\{([^{};]+)\})\s*;",
                      re.M)
DURATION = re.compile(r"std::chrono::(milliseconds|seconds|minutes)")
PRODUCT = re.compile(r"\d[\d']*(?:\s*\*\s*\d[\d']*)*")
UNIT_NAMES = {"milliseconds": "ms", "seconds": "s", "minutes": "min"}


def _number(expression):
    value = 1
    for factor in expression.split("*"):
        value *= int(factor.strip().replace("'", ""))
    return value


def bounds():
    """{(file, name): value} of every bound of BOUND_SOURCES; a duration's
    value is "N s", "N ms" or "N min", and a constant that names another one
    of the same file is "= OTHER". Any other constant (a string, a computed
    value) is not a bound and is left out."""
    found = {}
    for path in BOUND_SOURCES:
        source_file = REPO_ROOT / path
        if not source_file.is_file():
            raise SystemExit(f"program_facts: {path} is gone; repoint BOUND_SOURCES in lib/program_facts.py")
        own = {}
        header = path.endswith(".h")
        for qualifiers, kind, name, assigned, braced in CONSTANT.findall(source_file.read_text(encoding="utf-8")):
            if "constexpr" not in qualifiers and not (header and kind != "auto"):
                continue
            expression = (assigned or braced).strip()
            unit = DURATION.fullmatch(kind)
            call = re.fullmatch(r"std::chrono::(milliseconds|seconds|minutes)\((.+)\)", expression)
            if call:
                unit, expression = call, call.group(2).strip()
            if expression in own:
                own[name] = f"= {expression}"
            elif PRODUCT.fullmatch(expression) and _number(expression):
                number = _number(expression)
                own[name] = f"{number} {UNIT_NAMES[unit.group(1)]}" if unit else str(number)
        if not own:
            raise SystemExit(f"program_facts: no constants in {path}; repoint BOUND_SOURCES in lib/program_facts.py")
        found.update({(path, name): value for name, value in own.items()})
    return found


def bound(name, under=""):
    """The value of the bound NAME of a file whose path starts with UNDER;
    there must be one."""
    found = bounds()
    values = [value for (path, own), value in found.items() if own == name and path.startswith(under)]
    if len(values) != 1:
        raise SystemExit(f"program_facts: {len(values)} bounds named {name} under {under!r} in {BOUND_SOURCES}")
    value = values[0]
    while value.startswith("= "):
        value = bound(value[2:], under)
    return value


def http_clients():
    """[(twin file, library)] of the update check's clients that are in use."""
    found = []
    for path, library, call in HTTP_CLIENTS:
        source_file = REPO_ROOT / path
        if source_file.is_file() and call in source_file.read_text(encoding="utf-8"):
            found.append((path, library))
    return found


def own_host_names():
    """The names in the Host field that the server answers."""
    source = (REPO_ROOT / HOST_CHECK).read_text(encoding="utf-8")
    match = re.search(r"\bhost\s*:\s*\{([^}]*)\}", source)
    if not match:
        raise SystemExit(f"program_facts: no list of host names in {HOST_CHECK}; repoint HOST_CHECK")
    return re.findall(r'"([^"]+)"', match.group(1))


def page_socket_compressed():
    return any("permessage_deflate" in (REPO_ROOT / path).read_text(encoding="utf-8")
               for path in PAGE_SOCKET_SOURCES)


def facts_lines(executable):
    lines = [f"routes-from: {ROUTE_TABLE}"]
    lines += [f"route: {method} {path}" for method, path in routes()]
    for command, options in commands(executable).items():
        lines.append(f"command: {command or '-'}")
        lines += [f"option: {command or '-'} {option}" for option in options]
    lines += [f"folders-under: {parent}" for parent in FOLDERS_WITH_SUBFOLDERS]
    lines += [f"folder: {folder}" for folder in folders()]
    lines += [f"bound: {path} {name} {value}" for (path, name), value in bounds().items()]
    lines += [f"http-client: {path} {library}" for path, library in http_clients()]
    lines += [f"host-name: {name}" for name in own_host_names()]
    lines.append(f"page-socket-compression: {'offered' if page_socket_compressed() else 'none'}")
    return lines


if __name__ == "__main__":
    # The facts as they are today, for the staleness test.
    if len(sys.argv) != 2:
        raise SystemExit("usage: program_facts.py ZENTOK")
    sys.stdout.buffer.write("".join(line + "\n" for line in facts_lines(sys.argv[1])).encode("utf-8"))

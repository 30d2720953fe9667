"""Packs an installed package folder into a wheel, for the Python running this.

    python3 python/wheel.py STAGE VERSION OUTDIR

STAGE holds the package folder zentok/ as `cmake --install` leaves it (the
compiled module and the libraries that ship beside it). Writes
OUTDIR/zentok-VERSION-<tags>.whl and prints its path.
"""

import base64
import hashlib
import pathlib
import sys
import sysconfig
import zipfile

NAME = "zentok"
SUMMARY = "Latin and Ancient Greek proper names in Chinese characters"


def tags():
    # A compiled module that uses the full C API fits one interpreter's
    # version and one platform.
    python = f"cp{sys.version_info.major}{sys.version_info.minor}"
    platform = sysconfig.get_platform().replace("-", "_").replace(".", "_")
    return python, python, platform


def metadata(version):
    return (
        "Metadata-Version: 2.1\n"
        f"Name: {NAME}\n"
        f"Version: {version}\n"
        f"Summary: {SUMMARY}\n"
        f"Requires-Python: =={sys.version_info.major}.{sys.version_info.minor}.*\n"
    )


def wheel_file(tag):
    return "Wheel-Version: 1.0\nGenerator: zentok python/wheel.py\nRoot-Is-Purelib: false\n" f"Tag: {tag}\n"


def record_line(path, data):
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    return f"{path},sha256={digest},{len(data)}\n"


def main(stage, version, outdir):
    package = pathlib.Path(stage) / NAME
    if not any(package.glob("_zentok*.so")):
        sys.exit(f"wheel.py: no compiled module in {package}")
    tag = "-".join(tags())
    dist_info = f"{NAME}-{version}.dist-info"
    files = {f"{NAME}/{p.relative_to(package).as_posix()}": p.read_bytes() for p in sorted(package.rglob("*")) if p.is_file()}
    files[f"{dist_info}/METADATA"] = metadata(version).encode()
    files[f"{dist_info}/WHEEL"] = wheel_file(tag).encode()
    record = "".join(record_line(path, data) for path, data in files.items()) + f"{dist_info}/RECORD,,\n"
    files[f"{dist_info}/RECORD"] = record.encode()

    out = pathlib.Path(outdir) / f"{NAME}-{version}-{tag}.whl"
    out.parent.mkdir(parents=True, exist_ok=True)
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as wheel:
        for path, data in files.items():
            info = zipfile.ZipInfo(path, date_time=(1980, 1, 1, 0, 0, 0))
            info.external_attr = (0o755 if path.endswith(".so") or ".so." in path else 0o644) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            wheel.writestr(info, data)
    print(out)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])

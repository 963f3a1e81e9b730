#!/usr/bin/python3
"""The Windows release as shipped: an installer of 10 MB or less, and a zip
holding one folder with the program and exactly the DLLs and plugins it
loads, every binary stripped; the program hardened, windowed, with its icon,
version and DPI-aware manifest built in; Qt's translations and the licences
beside it. Usage: package_check.py INSTALLER ZIP OBJDUMP SYSTEM_DLL_DIR QT_CATALOGUES VERSION
(QT_CATALOGUES: the Qt catalogues to ship, separated by ';', such as qtbase_de.qm)"""

import os
import re
import subprocess
import sys
import tempfile
import zipfile

MAX_INSTALLER = 10_000_000  # bytes
PLUGINS = {"platforms/qwindows.dll", "styles/qwindowsvistastyle.dll"}
LICENCES = {"vemra-lotto.txt", "LGPL-3.0-only.txt", "GPL-3.0-only.txt", "qtbase-copyright.txt",
            "mingw-w64-copyright.txt", "gcc-runtime-copyright.txt"}
failures = []


def check(ok, what):
    print("%s %s" % ("ok  " if ok else "FAIL", what))
    if not ok:
        failures.append(what)


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def main():
    installer, zip_path, objdump, system_dir, catalogues, version = sys.argv[1:7]
    size = os.path.getsize(installer)
    check(size <= MAX_INSTALLER, "installer %s: %d bytes (at most %d)"
          % (os.path.basename(installer), size, MAX_INSTALLER))
    check(os.path.getsize(zip_path) <= 2 * MAX_INSTALLER,
          "zip %s: %d bytes" % (os.path.basename(zip_path), os.path.getsize(zip_path)))

    folder = os.path.basename(zip_path)[:-len(".zip")]
    with tempfile.TemporaryDirectory() as work:
        with zipfile.ZipFile(zip_path) as archive:
            names = [n for n in archive.namelist() if not n.endswith("/")]
            archive.extractall(work)
        check(all(n.startswith(folder + "/") for n in names), "the zip holds one folder, " + folder)
        files = {n[len(folder) + 1:] for n in names}
        root = os.path.join(work, folder)

        binaries = sorted(f for f in files if f.endswith((".exe", ".dll")))
        imports = {}
        for binary in binaries:
            headers = run(objdump, "-p", "-h", os.path.join(root, binary))
            imports[binary] = {m.lower() for m in re.findall(r"DLL Name: (\S+)", headers)}
            check(".debug" not in headers, "%s is stripped" % binary)
        system = {f.lower() for f in os.listdir(system_dir)}
        shipped = {f.lower() for f in files if "/" not in f and f.endswith(".dll")}
        for binary, needed in imports.items():
            # API sets (api-ms-*, ext-ms-*) name parts of Windows itself.
            missing = sorted(n for n in needed - shipped - system if not re.match(r"(api|ext)-ms-", n))
            check(not missing, "%s finds every DLL it imports%s"
                  % (binary, ": not " + ", ".join(missing) if missing else ""))
            both = sorted(needed & shipped & system)
            check(not both, "%s takes Windows' own DLLs from Windows%s"
                  % (binary, ": not " + ", ".join(both) if both else ""))
        used = set().union(*imports.values())
        unused = sorted(shipped - used)
        check(not unused, "every DLL shipped is loaded%s" % (": not " + ", ".join(unused) if unused else ""))
        plugins = {f for f in files if "/" in f and f.endswith(".dll")}
        check(plugins == PLUGINS, "plugins: %s" % ", ".join(sorted(plugins)))
        print("     DLLs: %s" % ", ".join(sorted(shipped)))

        exe = os.path.join(root, "vemra-lotto.exe")
        headers = run(objdump, "-p", exe)
        for flag in ("HIGH_ENTROPY_VA", "DYNAMIC_BASE", "NX_COMPAT"):
            check(re.search(r"^\s+%s\b" % flag, headers, re.M) is not None, "the program has " + flag)
        check(re.search(r"^Subsystem\s+00000002", headers, re.M) is not None,
              "the program is windowed (no console)")
        resources = run("wrestool", "--list", exe)
        check(re.search(r"--type=14 --name='?IDI_ICON1\b", resources) is not None, "the program's icon is IDI_ICON1")
        with tempfile.TemporaryDirectory() as icons:
            run("wrestool", "--extract", "--type=14", "--output=" + icons, exe)
            ico = os.path.join(icons, os.listdir(icons)[0])
            sizes = {int(m) for m in re.findall(r"--width=(\d+)", run("icotool", "--list", ico))}
        check({16, 32, 48, 256} <= sizes, "the icon has the sizes %s" % sorted(sizes))
        manifest = subprocess.run(["wrestool", "--extract", "--raw", "--type=24", exe],
                                  check=True, capture_output=True).stdout.decode("utf-8")
        check("PerMonitorV2" in manifest and "true/pm" in manifest, "the manifest makes it DPI-aware")
        info = subprocess.run(["wrestool", "--extract", "--raw", "--type=16", exe],
                              check=True, capture_output=True).stdout.decode("utf-16-le", "replace")
        check("ProductVersion\0" + version in info and "vemra-lotto.exe" in info,
              "the version resource says %s" % version)

        shipped = {f[len("translations/"):] for f in files if f.startswith("translations/")}
        wanted = set(filter(None, catalogues.split(";")))
        check(shipped == wanted, "Qt's catalogues: %s" % ", ".join(sorted(shipped)))
        check("qt.conf" in files, "qt.conf points Qt at the program's folder")
        licences = {f[len("licenses/"):] for f in files if f.startswith("licenses/")}
        check(licences == LICENCES, "licences: %s" % ", ".join(sorted(licences)))
    if failures:
        print("%d failed" % len(failures))
        sys.exit(1)
    print("all passed")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the WiX source of the MSI package (for Debian 13's wixl) from the
folder the zip holds, so the package installs exactly the zip's files:

  write-msi-source.py --facts msi-facts.json --files FOLDER --actions DLL
                      --icon ICO --output kwaro.wxs --texts texts.sql
                      --summary summary.args

The source names the files by their paths relative to the output's folder,
where wixl is to run. wixl writes a database in its default code page and
crashes on a text outside it (seen: "jeśli" in a property), so the package's
Polish texts stand in the source as placeholders, and texts.sql holds the
queries, one a line, that put them in once msibuild has set the database's
code page to 1250 (build-msi.sh). wixl also writes a summary of its own
(a random package code, the English template), so summary.args holds what
msibuild -s writes over it: the subject, the author, the template and the
package code, each ended by a NUL.

What the package does, and why:

- Per machine, into Program Files\\KWARO (INSTALLFOLDER=... chooses another
  folder; an upgrade stays in the folder of the installed version), one
  entry in the common Start menu, working in the program's folder as the
  NSIS installer's does.
- The entry among the installed programs is the program's own key, the one
  the NSIS installer writes (Uninstall\\pl.kwaro.ProgramCennikowy), so the
  list shows one program whichever package put it there, with the version
  as the program gives it ("2023.7"; Windows Installer's own entry, hidden,
  could only show its three-number form). Its value PakietMSI holds the
  product code: the NSIS installer reads it and refuses to install over the
  package, and this package refuses to install over an installation of the
  NSIS installer's (for the machine, or for the user running it), naming
  what to remove first.
- Upgrades: a newer version removes the installed one first (one entry, the
  new files only), and Windows Installer rolls back to it if anything then
  fails; the same version again repairs (REINSTALL=ALL); an older one is
  refused by a launch condition. The product code is derived from the
  version and the package code from the version and the bytes packed, so
  two builds of one commit are one package.
- SPRAWDZAJNOWYCENNIK=0 turns the check for a newer price list off for the
  machine: the HKLM value the program reads. The package remembers it in
  its entry, so an upgrade without the property keeps it off.
- Never over the running program: the custom action RefuseWhileProgramRuns
  (MsiActions.cpp) ends any run that would change files, before anything
  is changed, while the program runs.
"""

import argparse
import hashlib
import json
import os
import uuid
from xml.sax.saxutils import escape, quoteattr

# The package's texts, Polish, in Windows-1250 in the package.
TEXTS = {
    "program_running": (
        "{display_name} jest uruchomiony. Zamknij go (jeśli trzeba, zapisz najpierw zamówienie) "
        "i uruchom instalację ponownie. Niczego nie zmieniono."),
    "newer_installed": (
        "Na tym komputerze jest zainstalowana nowsza wersja programu {display_name}. "
        "Starszej nie można zainstalować na nowszej; niczego nie zmieniono."),
    "installed_by_setup_for_machine": (
        "{display_name} jest już zainstalowany na tym komputerze instalatorem programu "
        "(kwaro-...-win64-setup.exe) w folderze [KWARO_MACHINE_FOLDER]. Usuń go najpierw: "
        "w Ustawieniach, w części Aplikacje, albo poleceniem Odinstaluj.exe /S w jego folderze; "
        "potem zainstaluj ten pakiet ponownie. Niczego nie zmieniono."),
    "installed_by_setup_for_user": (
        "{display_name} jest już zainstalowany dla tego użytkownika instalatorem programu "
        "(kwaro-...-win64-setup.exe) w folderze [KWARO_USER_FOLDER]. Usuń go najpierw: "
        "w Ustawieniach, w części Aplikacje, albo poleceniem Odinstaluj.exe /S w jego folderze; "
        "potem zainstaluj ten pakiet ponownie. Niczego nie zmieniono."),
    "needs_64_bit": "{display_name} wymaga 64-bitowego systemu Windows.",
}

UNINSTALL_KEY = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"


def identifier(kind: str, path: str) -> str:
    """A stable table key for a file, folder or component: the same path
    gives the same key in every version, as Windows Installer's component
    rules ask."""
    return f"{kind}_{hashlib.sha256(path.encode('utf-8')).hexdigest()[:24]}"


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--facts", required=True)
    parser.add_argument("--files", required=True)
    parser.add_argument("--actions", required=True, help="the custom action's DLL")
    parser.add_argument("--icon", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--texts", required=True, help="the queries that put the texts in")
    parser.add_argument("--summary", required=True, help="msibuild -s's arguments")
    args = parser.parse_args()
    with open(args.facts, encoding="utf-8") as file:
        facts = json.load(file)
    texts = {key: "KWARO_TEXT_" + key for key in TEXTS}
    here = os.path.dirname(os.path.abspath(args.output))
    source = lambda path: os.path.relpath(os.path.abspath(path), here)

    # The files, in a fixed order, and what they weigh.
    files = []
    for folder, subfolders, names in os.walk(args.files):
        subfolders.sort()
        for name in sorted(names):
            full = os.path.join(folder, name)
            files.append(os.path.relpath(full, args.files).replace(os.sep, "/"))
    files.sort()
    if facts["program"] not in files:
        raise SystemExit(f"write-msi-source.py: {args.files} holds no {facts['program']}")
    size_kib = sum(os.path.getsize(os.path.join(args.files, f)) for f in files) // 1024 + 1

    upgrade_code = uuid.UUID(facts["upgrade_code"])
    product_code = uuid.uuid5(upgrade_code, "product " + facts["version"])
    packed = hashlib.sha256()
    for path in [os.path.join(args.files, f) for f in files] + [args.actions, args.icon]:
        with open(path, "rb") as file:
            packed.update(hashlib.sha256(file.read()).digest())
    package_code = uuid.uuid5(upgrade_code, f"package {facts['version']} {packed.hexdigest()}")
    component_guid = lambda key: str(uuid.uuid5(upgrade_code, "component " + key)).upper()

    out = []
    w = out.append
    q = quoteattr
    w('<?xml version="1.0" encoding="utf-8"?>')
    w("<!-- Written by pkg/windows/msi/write-msi-source.py; build with wixl -a x64. -->")
    w('<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">')
    w(f'<Product Id="{str(product_code).upper()}" UpgradeCode="{str(upgrade_code).upper()}" '
      f'Name={q(facts["display_name"])} Manufacturer={q(facts["manufacturer"])} '
      f'Version="{facts["msi_version"]}" Language="1045" Codepage="1250">')
    w(f'<Package Id="{str(package_code).upper()}" InstallerVersion="500" Compressed="yes" '
      f'InstallScope="perMachine" Languages="1045" SummaryCodepage="1250" '
      f'Manufacturer={q(facts["manufacturer"])} Description={q(facts["display_name"] + " " + facts["version"])} '
      f'Comments={q("Instalator programu " + facts["display_name"] + " " + facts["version"])}/>')
    w('<MediaTemplate EmbedCab="yes"/>')
    w(f'<MajorUpgrade DowngradeErrorMessage={q(texts["newer_installed"])}/>')
    w(f'<Icon Id="kwaro.ico" SourceFile={q(source(args.icon))}/>')
    w(f'<Binary Id="KwaroActions" SourceFile={q(source(args.actions))}/>')

    properties = {
        "ARPPRODUCTICON": "kwaro.ico",
        "ARPURLINFOABOUT": facts["url"],
        # Windows Installer's own entry stays out of the list: the program's
        # own key below is the one entry.
        "ARPSYSTEMCOMPONENT": "1",
        # Never a restart, asked for or done: a quiet run would schedule
        # one unseen. (The running program itself refuses the run.)
        "REBOOT": "ReallySuppress",
        "KWARO_RUNNING_MARK": facts["app_id"],
        "KWARO_PROGRAM_RUNNING": texts["program_running"],
    }
    for name, value in properties.items():
        w(f"<Property Id={q(name)} Value={q(value)}/>")

    entry = UNINSTALL_KEY + facts["app_id"]
    # What is installed already: the NSIS installer's entries, for the
    # machine and for this user; this package's own folder and setting.
    # The machine's entry is this package's when it holds PakietMSI; the
    # package never writes one for the user alone.
    searches = [
        ("KWARO_MACHINE_FOLDER", "HKLM", entry, "InstallLocation"),
        ("KWARO_MACHINE_PACKAGE", "HKLM", entry, "PakietMSI"),
        ("KWARO_USER_FOLDER", "HKCU", entry, "InstallLocation"),
        ("KWARO_PREVIOUS_CHECK", "HKLM", entry, facts["check_setting"]),
    ]
    for name, root, key, value in searches:
        w(f'<Property Id="{name}" Secure="yes">'
          f'<RegistrySearch Id="{name}_SEARCH" Root="{root}" Key={q(key)} Name={q(value)} '
          f'Type="raw" Win64="yes"/></Property>')

    launch_conditions = [
        ("Installed OR VersionNT64", texts["needs_64_bit"]),
        ("Installed OR KWARO_MACHINE_PACKAGE OR NOT KWARO_MACHINE_FOLDER", texts["installed_by_setup_for_machine"]),
        ("Installed OR NOT KWARO_USER_FOLDER", texts["installed_by_setup_for_user"]),
    ]
    for condition, message in launch_conditions:
        w(f"<Condition Message={q(message)}>{escape(condition)}</Condition>")

    # The folders and files.
    w('<Directory Id="TARGETDIR" Name="SourceDir">')
    w('<Directory Id="ProgramFiles64Folder">')
    w(f'<Directory Id="INSTALLFOLDER" Name={q(facts["folder"])}>')
    tree = {}
    for path in files:
        node = tree
        for part in path.split("/")[:-1]:
            node = node.setdefault(part + "/", {})
        node[path] = None
    components = []

    def write_folder(node: dict, prefix: str) -> None:
        for key in sorted(node):
            if key.endswith("/"):
                folder = prefix + key
                w(f'<Directory Id="{identifier("dir", folder)}" Name={q(key[:-1])}>')
                write_folder(node[key], folder)
                w("</Directory>")
        for key in sorted(node):
            if key.endswith("/"):
                continue
            component = identifier("cmp", key)
            components.append(component)
            w(f'<Component Id="{component}" Guid="{component_guid(key)}" Win64="yes">')
            w(f'<File Id="{identifier("fil", key)}" Name={q(key.split("/")[-1])} '
              f'Source={q(source(os.path.join(args.files, key)))} KeyPath="yes">')
            if key == facts["program"]:
                # Its target named, so the entry starts the file itself: a
                # shortcut to the feature would be an advertised one, which
                # Windows Installer repairs through and Wine does not make.
                w(f'<Shortcut Id="StartMenuEntry" Directory="ProgramMenuFolder" '
                  f'Name={q(facts["display_name"])} Target="[#{identifier("fil", key)}]" '
                  f'WorkingDirectory="INSTALLFOLDER" Icon="kwaro.ico" IconIndex="0"/>')
            w("</File>")
            w("</Component>")

    write_folder(tree, "")

    # The entry among the installed programs.
    w(f'<Component Id="ProgramEntry" Guid="{component_guid("entry")}" Win64="yes">')
    entry_values = [
        ("DisplayName", "string", facts["display_name"]),
        ("DisplayVersion", "string", facts["version"]),
        ("Publisher", "string", facts["manufacturer"]),
        ("DisplayIcon", "string", f'"[INSTALLFOLDER]{facts["program"]}",0'),
        ("URLInfoAbout", "string", facts["url"]),
        ("InstallLocation", "string", "[INSTALLFOLDER]"),
        ("UninstallString", "string", "MsiExec.exe /X[ProductCode]"),
        ("QuietUninstallString", "string", "MsiExec.exe /X[ProductCode] /qn"),
        ("NoModify", "integer", "1"),
        ("NoRepair", "integer", "1"),
        ("EstimatedSize", "integer", str(size_kib)),
        ("PakietMSI", "string", "[ProductCode]"),
    ]
    for name, kind, value in entry_values:
        key_path = ' KeyPath="yes"' if name == "PakietMSI" else ""
        w(f'<RegistryValue Root="HKLM" Key={q(entry)} Name={q(name)} Type="{kind}" Value={q(value)}{key_path}/>')
    w("</Component>")
    # The administrator's switch, only when asked for; remembered in the
    # entry for the next upgrade.
    check_off = 'SPRAWDZAJNOWYCENNIK = "0"'
    w(f'<Component Id="PriceListCheckOff" Guid="{component_guid("price list check off")}" Win64="yes" '
      f'Condition={q(check_off)}>')
    w(f'<RegistryValue Root="HKLM" Key={q(facts["settings_key"])} Name={q(facts["check_setting"])} '
      f'Type="integer" Value="0" KeyPath="yes"/>')
    w(f'<RegistryValue Root="HKLM" Key={q(entry)} Name={q(facts["check_setting"])} Type="string" Value="0"/>')
    w("</Component>")
    components += ["ProgramEntry", "PriceListCheckOff"]
    w("</Directory>")
    w("</Directory>")
    w('<Directory Id="ProgramMenuFolder"/>')
    w("</Directory>")

    w(f'<Feature Id="Program" Level="1" Title={q(facts["display_name"])}>')
    for component in components:
        w(f'<ComponentRef Id="{component}"/>')
    w("</Feature>")

    # Set-up of the properties before the folders are costed: the folder of
    # the installed version unless one is given, the remembered switch
    # unless one is given, and a repair when this very version is installed.
    actions = [
        ("KeepInstalledFolder", "INSTALLFOLDER", "[KWARO_MACHINE_FOLDER]",
         "KWARO_MACHINE_PACKAGE AND KWARO_MACHINE_FOLDER AND NOT INSTALLFOLDER"),
        ("KeepPriceListCheckOff", "SPRAWDZAJNOWYCENNIK", "0",
         'KWARO_PREVIOUS_CHECK = "0" AND NOT SPRAWDZAJNOWYCENNIK'),
        ("RepairSameVersion", "REINSTALL", "ALL", "Installed AND NOT REMOVE AND NOT REINSTALL"),
    ]
    for name, prop, value, _ in actions:
        w(f'<CustomAction Id="{name}" Property="{prop}" Value={q(value)}/>')
    w('<CustomAction Id="RefuseWhileProgramRuns" BinaryKey="KwaroActions" DllEntry="RefuseWhileProgramRuns" '
      'Execute="immediate" Return="check"/>')
    # Numbered outright: wixl's "Before" put one of them ahead of AppSearch
    # (50), whose findings they read. Between FileCost (900) and
    # CostFinalize (1000), which resolves the folders; the check for the
    # running program just before InstallValidate (1400), so before the
    # installed version is removed (RemoveExistingProducts, 1401) or
    # anything is written.
    for sequence in ("InstallUISequence", "InstallExecuteSequence"):
        w(f"<{sequence}>")
        for number, (name, _, _, condition) in enumerate(actions, start=990):
            w(f'<Custom Action="{name}" Sequence="{number}">{escape(condition)}</Custom>')
        if sequence == "InstallExecuteSequence":
            w('<Custom Action="RefuseWhileProgramRuns" Sequence="1390"/>')
        w(f"</{sequence}>")
    w("</Product>")
    w("</Wix>")
    with open(args.output, "w", encoding="utf-8", newline="\n") as file:
        file.write("\n".join(out) + "\n")

    # Where each placeholder stands: a property's value, a launch
    # condition's message.
    queries = []
    for key, text in TEXTS.items():
        text = text.format(**facts)
        if "'" in text or "\n" in text:
            raise SystemExit(f"write-msi-source.py: the text {key} holds a quote or a line break")
        placeholder = texts[key]
        queries.append(f"UPDATE `Property` SET `Value` = '{text}' WHERE `Value` = '{placeholder}'")
        queries.append(f"UPDATE `LaunchCondition` SET `Description` = '{text}' WHERE `Description` = '{placeholder}'")
    with open(args.texts, "w", encoding="utf-8", newline="\n") as file:
        file.write("\n".join(queries) + "\n")
    summary = [facts["display_name"] + " " + facts["version"], facts["manufacturer"], "x64;1045",
               "{" + str(package_code).upper() + "}"]
    with open(args.summary, "w", encoding="utf-8", newline="\n") as file:
        file.write("".join(part + "\0" for part in summary))


if __name__ == "__main__":
    main()

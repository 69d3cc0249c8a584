"""Validates the winget manifests of a release against winget's JSON schemas.

Usage: check-winget-manifests.py SCHEMAS MANIFESTS INSTALLER

Each manifest under MANIFESTS is read as winget reads YAML (every value a
string) and checked against the schema of its ManifestType in SCHEMAS; the
installer manifest must name INSTALLER's SHA-256, and the three manifests
one package and version, that of the folder that holds them.
"""
import hashlib
import json
import pathlib
import sys

import jsonschema
import yaml

SCHEMAS = {"version": "version", "installer": "installer", "defaultLocale": "defaultLocale"}


def main(schemas, manifests, installer):
    problems = []
    found = {}
    for path in sorted(pathlib.Path(manifests).rglob("*.yaml")):
        manifest = yaml.load(path.read_text(encoding="utf-8"), Loader=yaml.BaseLoader)
        kind = manifest.get("ManifestType")
        if kind not in SCHEMAS or kind in found:
            problems.append(f"{path}: unexpected ManifestType {kind!r}")
            continue
        found[kind] = manifest
        schema_file = pathlib.Path(schemas) / f"manifest.{SCHEMAS[kind]}.{manifest['ManifestVersion']}.json"
        schema = json.loads(schema_file.read_text(encoding="utf-8-sig"))
        for error in jsonschema.Draft7Validator(schema).iter_errors(manifest):
            problems.append(f"{path.name}: {'/'.join(map(str, error.path))}: {error.message}")
        if path.parent.name != manifest["PackageVersion"]:
            problems.append(f"{path}: in the folder of another version")
    if set(found) != set(SCHEMAS):
        problems.append(f"manifests found: {sorted(found)}")
    if len({(m["PackageIdentifier"], m["PackageVersion"]) for m in found.values()}) > 1:
        problems.append("the manifests name different packages or versions")
    digest = hashlib.sha256(pathlib.Path(installer).read_bytes()).hexdigest().upper()
    for entry in found.get("installer", {}).get("Installers", []):
        if entry["InstallerSha256"] != digest:
            problems.append(f"the {entry['Scope']} installer's SHA-256 is not the installer's")
        if not entry["InstallerUrl"].endswith("/" + pathlib.Path(installer).name):
            problems.append(f"the {entry['Scope']} installer's URL names another file")
    for problem in problems:
        print(problem, file=sys.stderr)
    if not problems:
        print(f"{len(found)} manifests valid against schema {manifest['ManifestVersion']}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))

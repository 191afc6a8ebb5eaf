#!/usr/bin/env python3
"""An openbox pipe menu of the desktop's applications, by main category, as desktop menus show them.

Reads the desktop entries in the applications folders of $XDG_DATA_HOME and $XDG_DATA_DIRS
(the first entry of an id wins), leaves out NoDisplay and Hidden ones, and gives each its
name, its icon from the hicolor theme and its command. Used to photograph the installed
application in a real menu (scripts/check-package).
"""
import configparser
import html
import os
import re

MAIN_CATEGORIES = ["AudioVideo", "Development", "Education", "Game", "Graphics", "Network", "Office",
                   "Science", "Settings", "System", "Utility"]


def data_dirs():
    home = os.environ.get("XDG_DATA_HOME") or os.path.expanduser("~/.local/share")
    return [home] + (os.environ.get("XDG_DATA_DIRS") or "/usr/local/share:/usr/share").split(":")


def icon_path(name):
    if not name or os.path.isabs(name):
        return name
    for base in data_dirs():
        for size in ("24x24", "22x22", "32x32", "48x48", "scalable"):
            for ending in (".png", ".svg"):
                path = os.path.join(base, "icons", "hicolor", size, "apps", name + ending)
                if os.path.exists(path):
                    return path
    return ""


def entries():
    seen = {}
    for base in data_dirs():
        folder = os.path.join(base, "applications")
        if not os.path.isdir(folder):
            continue
        for file in sorted(os.listdir(folder)):
            if not file.endswith(".desktop") or file in seen:
                continue
            parser = configparser.RawConfigParser(interpolation=None, strict=False)
            parser.optionxform = str
            try:
                parser.read(os.path.join(folder, file), encoding="utf-8")
                entry = parser["Desktop Entry"]
            except (configparser.Error, KeyError, UnicodeDecodeError):
                continue
            seen[file] = entry
    for entry in seen.values():
        if entry.get("Type") != "Application" or "true" in (entry.get("NoDisplay"), entry.get("Hidden")):
            continue
        categories = entry.get("Categories", "").split(";")
        category = next((c for c in MAIN_CATEGORIES if c in categories), "Other")
        command = re.sub(r"%[a-zA-Z]", "", entry.get("Exec", "")).strip()
        yield category, entry.get("Name", "?"), icon_path(entry.get("Icon", "")), command


def main():
    by_category = {}
    for category, name, icon, command in entries():
        by_category.setdefault(category, []).append((name, icon, command))
    out = ["<openbox_pipe_menu>"]
    for category in sorted(by_category):
        out.append(f'<menu id="applications-{category}" label="{category}">')
        for name, icon, command in sorted(by_category[category], key=lambda item: item[0].lower()):
            attributes = f'label="{html.escape(name)}"' + (f' icon="{html.escape(icon)}"' if icon else "")
            out.append(f'<item {attributes}><action name="Execute"><command>{html.escape(command)}</command>'
                       "</action></item>")
        out.append("</menu>")
    out.append("</openbox_pipe_menu>")
    print("\n".join(out))


if __name__ == "__main__":
    main()

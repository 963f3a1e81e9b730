"""What the web tests are run on, as pytest options: the built site, the
server's settings the build wrote beside it, and for the page's test the
stored layout, the catalogues and the engines."""

import json
import os

import pytest


def pytest_addoption(parser):
    parser.addoption("--site", help="the built site (build-web/site)")
    parser.addoption("--server", help="the server's settings the build wrote (build-web/server)")
    parser.addoption("--layout", help="the stored layout as data (build-web/layout.json)")
    parser.addoption("--translations", help="the program's catalogues (ui/translations)")


def _option(config, name):
    value = config.getoption(name)
    if not value:
        raise pytest.UsageError("the web tests need --%s" % name)
    return os.path.abspath(value)


@pytest.fixture(scope="session")
def site_dir(pytestconfig):
    return _option(pytestconfig, "site")


@pytest.fixture(scope="session")
def settings(pytestconfig):
    return _option(pytestconfig, "server")


@pytest.fixture(scope="session")
def layout(pytestconfig):
    with open(_option(pytestconfig, "layout"), encoding="utf-8") as data:
        return json.load(data)


@pytest.fixture(scope="session")
def translations(pytestconfig):
    return _option(pytestconfig, "translations")


@pytest.fixture(scope="session")
def site_files(site_dir):
    """The site's files as the build lists them for its service worker
    (site-files.json, beside the site), and the worker: the page as
    index.html."""
    with open(os.path.join(site_dir, "..", "site-files.json"), encoding="utf-8") as listed:
        return ["index.html" if name == "./" else name for name in json.load(listed)] + ["sw.js"]

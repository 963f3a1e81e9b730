"""What the web tests are run on, as pytest options: the built site, the
server's settings the build wrote beside it, and for the page's test the
stored layout, the catalogues, the engine and whether it is served over
HTTPS."""

import json
import os

import pytest
from engines import is_phone


def pytest_addoption(parser):
    parser.addoption("--site", help="the built site (build-web/site)")
    parser.addoption("--server", help="the server's settings the build wrote (build-web/server)")
    parser.addoption("--layout", help="the stored layout as data (build-web/layout.json)")
    parser.addoption("--translations", help="the program's catalogues (ui/translations)")
    parser.addoption("--engine", choices=("chromium", "firefox", "webkit"), help="the page's browser engine")
    parser.addoption("--https", action="store_true", help="the page served as a real host serves it, over HTTPS")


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


def pytest_configure(config):
    config.addinivalue_line("markers", "phones: a check of a phone's screen alone, such as a tap")


def pytest_collection_modifyitems(config, items):
    """A check of phones' screens alone is not made on a desktop's: deselected."""
    kept, dropped = [], []
    for item in items:
        params = item.callspec.params if hasattr(item, "callspec") else {}
        screen = params.get("on_screen") or params.get("new_visit")
        (dropped if item.get_closest_marker("phones") and screen and not is_phone(screen) else kept).append(item)
    if dropped:
        config.hook.pytest_deselected(items=dropped)
        items[:] = kept

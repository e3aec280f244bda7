"""Headless Chromium driven through selenium, offline, with the machine's own driver."""
import io
import os

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

from xsession import Image

CHROMIUM = os.environ.get("QUB_CHROMIUM", "/usr/bin/chromium")
CHROMEDRIVER = os.environ.get("QUB_CHROMEDRIVER", "/usr/bin/chromedriver")


def missing_tools():
    missing = [path for path in (CHROMIUM, CHROMEDRIVER) if not os.access(path, os.X_OK)]
    try:
        import PIL  # noqa: F401
    except ImportError:
        missing.append("python3-pil")
    return missing


def start_browser(profile_dir, download_dir, width=1280, height=800, scale=1):
    """A fresh browser with its own profile (so its own storage), downloads going to
    download_dir, and a viewport of the given size (CSS pixels), which the game fills."""
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for arg in ("--headless=new", f"--window-size={width},{height}",
                f"--user-data-dir={profile_dir}", f"--force-device-scale-factor={scale}",
                "--disable-gpu", "--no-first-run", "--allow-file-access-from-files"):
        options.add_argument(arg)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium refuses to run as root otherwise
    options.add_experimental_option(
        "prefs",
        {"download.default_directory": download_dir, "download.prompt_for_download": False})
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                           {"behavior": "allow", "downloadPath": download_dir})
    # The window size includes no browser frame in headless mode, but make the viewport exact.
    inner = driver.execute_script("return [window.innerWidth, window.innerHeight]")
    if inner != [width, height]:
        driver.set_window_size(2 * width - inner[0], 2 * height - inner[1])
    return driver


def screenshot(driver):
    """The viewport as an RGB image (device pixels)."""
    from PIL import Image as PilImage
    picture = PilImage.open(io.BytesIO(driver.get_screenshot_as_png())).convert("RGB")
    header = f"P6 {picture.width} {picture.height} 255\n".encode()
    return Image(header + picture.tobytes())

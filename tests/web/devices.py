"""Screens and fingers through the DevTools protocol: a desktop browser's view, or a phone's
or tablet's (device emulation: size, pixel ratio, touch), and touch input as the screen
sends it (touch start, moves, end; two points for a pinch). Points are CSS pixels of the
page's view."""
import time
from collections import namedtuple

Device = namedtuple("Device", "name width height scale touch")

DESKTOP_4K = Device("desktop 3840 x 2160", 3840, 2160, 1, False)
DESKTOP_1920 = Device("desktop 1920 x 1080", 1920, 1080, 1, False)
DESKTOP_1400 = Device("desktop 1400 x 1000", 1400, 1000, 1, False)
TABLET = Device("tablet 768 x 1024", 768, 1024, 2, True)
PHONE = Device("phone 390 x 844", 390, 844, 3, True)
SMALL_PHONE = Device("phone 320 x 568", 320, 568, 2, True)


def emulate(driver, device, width=None, height=None, landscape=False):
    """Makes the browser's view that device's (or another size of it: a rotation)."""
    driver.execute_cdp_cmd(
        "Emulation.setDeviceMetricsOverride", {
            "width": width or device.width, "height": height or device.height,
            "deviceScaleFactor": device.scale, "mobile": device.touch, "screenOrientation": {
                "type": "landscapePrimary" if landscape else "portraitPrimary",
                "angle": 90 if landscape else 0
            }
        })
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                           {"enabled": device.touch, "maxTouchPoints": 5})


def _touch(driver, kind, points):
    driver.execute_cdp_cmd(
        "Input.dispatchTouchEvent", {
            "type": kind,
            "touchPoints": [{"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4, "force": 1}
                            for i, (x, y) in enumerate(points)]
        })


def tap(driver, point):
    _touch(driver, "touchStart", [point])
    _touch(driver, "touchEnd", [])


def drag(driver, start, end, steps=8, pause=0.02):
    """One finger from start to end in steps moves."""
    (x, y), (ex, ey) = start, end
    _touch(driver, "touchStart", [start])
    for i in range(1, steps + 1):
        _touch(driver, "touchMove", [(x + (ex - x) * i / steps, y + (ey - y) * i / steps)])
        time.sleep(pause)
    _touch(driver, "touchEnd", [])


def pinch(driver, centre, start_gap, end_gap, steps=10):
    """Two fingers on a horizontal line through centre, start_gap apart, moved to end_gap
    apart."""
    cx, cy = centre

    def fingers(gap):
        return [(cx - gap / 2, cy), (cx + gap / 2, cy)]

    _touch(driver, "touchStart", fingers(start_gap))
    for i in range(1, steps + 1):
        _touch(driver, "touchMove", fingers(start_gap + (end_gap - start_gap) * i / steps))
        time.sleep(0.02)
    _touch(driver, "touchEnd", [])

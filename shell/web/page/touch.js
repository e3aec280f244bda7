// Fingers on the board, turned into the messages the desktop window gets from a mouse and
// a keyboard: a tap is a left click, a one-finger drag is a right-button drag (it turns the
// board and never drops a ball), and a pinch is Up or Down, one key for every step of the
// program's own zoom factor the fingers spread or close.
const kTapSlop = 10; // CSS pixels a finger may wander and still tap

class QubTouch {
  // post(message, wParam, lParam) queues a message for the window; point(e) gives a pointer
  // event's position on the client area as a mouse message carries it.
  constructor(post, point) {
    this.post = post;
    this.point = point;
    this.fingers = new Map(); // pointer id -> {x, y} in client pixels
    this.state = 'idle'; // idle | pending (maybe a tap) | drag | pinch | lifting
    this.start = null;
    this.spread = 0; // the fingers' distance at the last zoom step
  }

  static finger(param) {
    return {param, x: param & 0xffff, y: param >>> 16};
  }

  distance() {
    const [a, b] = Array.from(this.fingers.values());
    return Math.hypot(a.x - b.x, a.y - b.y);
  }

  down(e) {
    if (this.fingers.size >= 2) return;
    const param = this.point(e);
    this.fingers.set(e.pointerId, QubTouch.finger(param));
    if (this.fingers.size === 1) {
      this.state = 'pending';
      this.start = param;
      return;
    }
    // A second finger makes it a pinch; a drag under way ends first.
    if (this.state === 'drag') this.endDrag(this.start);
    this.state = 'pinch';
    this.spread = Math.max(1, this.distance());
  }

  move(e) {
    const finger = this.fingers.get(e.pointerId);
    if (!finger) return;
    const param = this.point(e);
    Object.assign(finger, QubTouch.finger(param));
    if (this.state === 'pending') {
      const from = QubTouch.finger(this.start);
      if (Math.hypot(finger.x - from.x, finger.y - from.y) <= kTapSlop) return;
      this.state = 'drag';
      this.post(QubMessages.rightButtonDown, QubMessages.rightButtonFlag, this.start);
    }
    if (this.state === 'drag') {
      this.post(QubMessages.mouseMove, QubMessages.rightButtonFlag, param);
      this.start = param;
    } else if (this.state === 'pinch' && this.fingers.size === 2) {
      const step = QubPinch.stepPermille / 1000;
      const distance = this.distance();
      while (distance >= this.spread * step) {
        this.post(QubMessages.keyDown, QubPinch.zoomIn, 0);
        this.spread *= step;
      }
      while (distance <= this.spread / step) {
        this.post(QubMessages.keyDown, QubPinch.zoomOut, 0);
        this.spread /= step;
      }
    }
  }

  // A finger lifted; cancelled says the browser took the touch away (no tap then).
  up(e, cancelled) {
    const finger = this.fingers.get(e.pointerId);
    if (!finger) return;
    this.fingers.delete(e.pointerId);
    if (this.state === 'pending' && !cancelled) {
      this.post(QubMessages.leftButtonDown, QubMessages.leftButtonFlag, this.start);
      this.post(QubMessages.leftButtonUp, 0, this.start);
    } else if (this.state === 'drag') {
      this.endDrag(finger.param);
    }
    // After a pinch the last finger only lifts: it neither taps nor drags.
    this.state = this.fingers.size ? 'lifting' : 'idle';
  }

  endDrag(param) {
    this.post(QubMessages.rightButtonUp, 0, param);
    this.state = 'idle';
  }
}

// The row of keys a phone or tablet lacks, shown where the main pointer is a finger. Each
// sends the very key the keyboard sends; keys are the program's ({name, face, label, code},
// in order: shell/resources/touch_keys.h).
function qubTouchKeys(post, keys) {
  const row = document.createElement('div');
  row.id = 'qub-touch-keys';
  row.setAttribute('role', 'toolbar');
  row.setAttribute('aria-label', 'Keys');
  for (const key of keys) {
    const button = document.createElement('button');
    button.className = 'qub-touch-key';
    button.textContent = key.face;
    button.title = key.label;
    button.setAttribute('aria-label', key.label);
    button.dataset.key = key.name;
    button.addEventListener('click', () => post(QubMessages.keyDown, key.code, 0));
    row.append(button);
  }
  const coarse = window.matchMedia('(pointer: coarse)');
  const follow = () => {
    row.hidden = !coarse.matches;
  };
  follow();
  coarse.addEventListener('change', follow);
  return row;
}

// A pinch's keys and its step, one zoom step of the view (shell/messages.h, view/view.h).
const QubPinch = qubIds('QubPinch');

"""The finger and the keys as W3C input actions, shared by the drivers that speak them (Firefox's
WebDriver BiDi, WebKit's WebDriver). A driver gives `pointer(actions)` and `keys(actions)`, which
send one touch pointer's or the keyboard's action list; this class builds the lists."""


class InputActions:
    def tap(self, x, y):
        self.pointer([{"type": "pointerMove", "x": int(x), "y": int(y)}, {"type": "pointerDown", "button": 0},
                      {"type": "pause", "duration": 50}, {"type": "pointerUp", "button": 0}])

    def swipe(self, x, y, dx, dy, steps=6):
        moves = [{"type": "pointerMove", "x": int(x), "y": int(y)}, {"type": "pointerDown", "button": 0}]
        for i in range(1, steps + 1):
            moves.append({"type": "pointerMove", "duration": 17, "x": int(x + dx * i / steps),
                          "y": int(y + dy * i / steps)})
        moves.append({"type": "pointerUp", "button": 0})
        self.pointer(moves)

    def key(self, name, code):
        value = {"Escape": "\ue00c"}.get(name, name)
        self.keys([{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}])

"""What qub-headless, the same program without a window, says the same input leads to."""
import os
import subprocess
import tempfile

from game_model import Game


def headless_binary(window_binary):
    default = os.path.join(os.path.dirname(os.path.dirname(window_binary)), "headless",
                           "qub-headless")
    return os.environ.get("QUB_HEADLESS", default)


def output_lines(binary, client_size, events, cwd=None):
    """Runs the event lines in cwd and returns what it wrote, line by line."""
    script = "\n".join(events) + "\n"
    out = subprocess.run(
        [binary, "--client", str(client_size[0]),
         str(client_size[1])], input=script, capture_output=True, text=True, timeout=60, check=True,
        cwd=cwd)
    return out.stdout.splitlines()


def final_state(binary, client_size, events):
    """Runs the event lines and returns the game of the last state block."""
    lines = output_lines(binary, client_size, list(events) + ["state"])
    block = lines[len(lines) - 1 - lines[::-1].index("state"):]
    game = Game()
    for line in block:
        word, *values = line.split()
        if word == "player":
            game.player = int(values[0])
        elif word == "ball":
            x, y, z, player, number, _ = map(int, values)
            game.cells[(x, y, z)] = player
            game.move_numbers[(x, y, z)] = number
    return game


def computer_rule(binary, client_size, events):
    """The rule the computer's move at the end of events names in the title, and the game
    after it."""
    with tempfile.TemporaryDirectory() as cwd:
        lines = output_lines(binary, client_size, events, cwd)
    titles = [line[len("title "):] for line in lines if line.startswith("title ")]
    if len(titles) != 1:
        raise AssertionError(f"not one title from {events}: {lines}")
    return titles[0], final_state(binary, client_size, events)

"""Writes a script's text as a JavaScript constant, for the page to start a worker from:
embed_script.py NAME SOURCE OUTPUT."""
import json
import sys

name, source, output = sys.argv[1:]
with open(source, encoding="utf-8") as f:
    text = f.read()
with open(output, "w", encoding="utf-8") as f:
    f.write(f"// Made from {source.rsplit('/', 1)[-1]} at build time.\n")
    f.write(f"const {name} = {json.dumps(text)};\n")

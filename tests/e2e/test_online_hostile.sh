#!/usr/bin/env bash
# Two games online on one machine: see online.py for what the "hostile" scenario checks.
exec /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/online.py" "$1" hostile

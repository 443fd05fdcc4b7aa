"""A fresh work folder for a host check, with the COM server registered in a registry of its own."""
import os
import shutil
import subprocess


def fresh_registry(host, server, work):
    """Empties `work` and registers `server` there through `host`; the registry's folder."""
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    registry = os.path.join(work, "registry")
    subprocess.run([host, "--registry", registry, "--register", server], check=True, stdout=subprocess.DEVNULL)
    return registry
